#pragma once

#include "platform/render/Sprite.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class PixelImage;
class TextureArray;

// Sprites by name. Pictures are added as painters and drawn when the library is built, all packed into
// layers of the renderer's texture array so that a frame of many different pictures stays one draw.
// Headless libraries keep the sizes and paint nothing.
class SpriteLibrary {
public:
    struct Definition {
        std::string name;
        int pixelWidth = 0;
        int pixelHeight = 0;
        // Size drawn at scale 1, in world units.
        Vec2 size{1, 1};
        SpriteBorder border;
        std::function<PixelImage()> paint;
        TintMode tint = TintMode::Multiply;
        // Whether an outline may be drawn around it: such sprites get a distance picture too.
        bool outlined = false;
    };

    SpriteLibrary();
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // The sprite exists at once with its size; its picture comes with the next Build. Names are the
    // program's own, so a second definition of a name is a fault (see DebugCheck) and the first stays.
    const Sprite& Define(Definition definition);
    // Paints the pictures defined since the last build and packs them into new layers of `pages`.
    // Without pages nothing is painted: headless runs need only the sizes.
    void Build(TextureArray* pages);
    bool needsBuild() const { return !_pending.empty(); }

    // Another name for a defined sprite, for data that names pictures its own way.
    void Alias(const std::string& alias, const std::string& name);
    // Null, after a fault naming it, when there is no such sprite; "white" always exists.
    const Sprite* Find(const std::string& name) const;
    // Quiet, for data read from files, which is checked before it is used.
    bool Contains(const std::string& name) const;
    const Sprite& white() const { return *_white; }
    std::vector<std::string> names() const;

private:
    struct Painted;
    void PackLayer(std::vector<Painted>& pictures, TextureArray& pages);
    const Sprite* Lookup(const std::string& name) const;

    std::vector<Definition> _pending;
    std::map<std::string, std::unique_ptr<Sprite>> _sprites;
    std::map<std::string, std::string> _aliases;
    const Sprite* _white = nullptr;
};

} // namespace engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

// Pictures painted once at build time and kept as the layers the card takes, so that start-up sends
// them instead of painting. A folder holds `art.json`, which says what was painted, and one image file
// of raw texels per batch of pictures (the layers' levels one after the other, RGBA, premultiplied,
// rows from the bottom up, each level as wide as it is on the card).
class CookedArt {
public:
    static constexpr const char* kIndexFile = "art.json";

    // What a picture was painted from, besides its painter's code, which the build step follows.
    struct Picture {
        std::string name;
        int width = 0;
        int height = 0;
        bool outlined = false;
        std::string recipe;
        bool operator==(const Picture&) const = default;
    };
    // `rows` rows of a level from the layer's first row (halved as often as the level) up.
    struct Level {
        const uint8_t* texels = nullptr;
        int rows = 0;
    };
    // Pictures painted together, in the order they were defined, and the layers they were packed into,
    // the first one from `firstRow` up.
    struct Batch {
        int firstRow = 0;
        std::vector<Picture> pictures;
        std::vector<std::vector<Level>> layers;
    };

    CookedArt(const CookedArt&) = delete;
    CookedArt& operator=(const CookedArt&) = delete;
    ~CookedArt();

    // Null with `error` naming the file and the field when the folder's art is missing or broken.
    static std::unique_ptr<CookedArt> Load(const std::filesystem::path& folder, std::string& error);
    // Writes the batches into `folder` (made if need be), replacing what it held.
    static bool Write(const std::filesystem::path& folder, const std::vector<Batch>& batches,
                      std::string& error);

    // The batch cooked for exactly these pictures packed from `firstRow`, or null.
    const Batch* Find(int firstRow, const std::vector<Picture>& pictures) const;
    // Whether some batch holds this picture.
    bool Holds(const Picture& picture) const;
    // Unmaps a batch the card has taken: its texels are not read again, and a mapped file counts in
    // the game's memory as far as it was read. It is found no more.
    void Release(const Batch& batch);
    // Gives back the pages of `bytes` texels from `texels` once the card has them, so that a large
    // batch is not held in memory whole beside the card's copy while it is sent. Texels that are not
    // in a mapped file are left alone.
    void Sent(const uint8_t* texels, size_t bytes) const;
    const std::vector<Batch>& batches() const { return _batches; }

private:
    struct Mapping;
    CookedArt() = default;
    bool ReadBatch(const std::filesystem::path& folder, const nlohmann::json& json, const std::string& field,
                   std::string& error);

    std::vector<Batch> _batches;
    // By batch; null once released.
    std::vector<std::unique_ptr<Mapping>> _mappings;
};

} // namespace engine

#pragma once

#include "audio/SoundClipEntry.h"
#include "feedback/TextFeedback.h"
#include "levels/CatalogueLoader.h"
#include "levels/LevelCatalogue.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class AudioDevice;
}

// The authored data read once per run and kept for the whole run across scene loads.
class GameAssets {
public:
    static constexpr const char* kShootingLevels = "shooter.json";
    static constexpr const char* kShootingLimits = "shooter-limits.json";

    // Reads the catalogue, its limits and the floating words from `assetsDir`; on failure the
    // lines name the file, the record and the field.
    bool Load(const std::filesystem::path& assetsDir, const std::set<std::string>& knownTemplates);

    // Decodes the clip table through the device once; a broken table is a fault like the others.
    bool LoadSounds(engine::AudioDevice& device, const std::filesystem::path& assetsDir);

    LevelCatalogue& catalogue() { return *_catalogue; }
    // The levels of the aim-and-shoot mode: shooter.json and shooter-limits.json.
    LevelCatalogue& shooterCatalogue() { return *_shooterCatalogue; }
    const LevelCatalogue& shooterCatalogue() const { return *_shooterCatalogue; }
    const std::vector<tessel::SoundClipEntry>& sounds() const { return _sounds; }
    const LevelCatalogue& catalogue() const { return *_catalogue; }
    bool loaded() const { return _catalogue.has_value() && _shooterCatalogue.has_value(); }
    const std::vector<TextFeedback>& words() const { return _words; }
    const std::vector<std::string>& faults() const { return _faults; }
    const std::vector<std::string>& warnings() const { return _warnings; }

    // shooter.json and its limits, checked as any catalogue and for what the shooting board needs.
    static CatalogueLoader::Result LoadShootingLevels(const std::filesystem::path& assetsDir,
                                                      const std::set<std::string>& knownTemplates);

private:
    std::optional<LevelCatalogue> _catalogue;
    std::optional<LevelCatalogue> _shooterCatalogue;
    std::vector<TextFeedback> _words;
    std::vector<tessel::SoundClipEntry> _sounds;
    std::vector<std::string> _faults;
    std::vector<std::string> _warnings;
};

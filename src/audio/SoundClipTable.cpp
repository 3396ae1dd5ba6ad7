#include "audio/SoundClipTable.h"

#include "platform/Log.h"
#include "platform/audio/AudioDevice.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace tessel {
namespace {

using nlohmann::json;

bool Fail(const std::string& message) {
    engine::Log::Error(message);
    return false;
}

std::optional<json> ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Fail("Cannot read the clip table " + file.string());
        return std::nullopt;
    }
    json document = json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        Fail("The clip table " + file.string() + " is not valid JSON");
        return std::nullopt;
    }
    return document;
}

std::optional<SoundClipEntry> ReadRow(engine::AudioDevice& device, const std::filesystem::path& file,
                                      const std::filesystem::path& soundsDir, const json& row, size_t index) {
    const std::string where = file.string() + ": clips[" + std::to_string(index) + "]";
    if (!row.is_object() || !row.contains("id") || !row["id"].is_string()) {
        Fail(where + ".id must be a sound clip id name");
        return std::nullopt;
    }
    const auto id = ParseSoundClipId(row["id"].get<std::string>());
    if (!id) {
        Fail(where + ".id names no sound clip id: " + row["id"].get<std::string>());
        return std::nullopt;
    }
    if (!row.contains("file") || !row["file"].is_string() || row["file"].get<std::string>().empty()) {
        Fail(where + ".file must name a sound file");
        return std::nullopt;
    }
    return SoundClipEntry{*id, device.LoadClip(soundsDir / row["file"].get<std::string>())};
}

} // namespace

std::optional<std::vector<SoundClipEntry>> SoundClipTable::Load(engine::AudioDevice& device,
                                                                const std::filesystem::path& assetsDir) {
    const auto file = assetsDir / "sounds.json";
    const auto document = ReadJson(file);
    if (!document) return std::nullopt;
    if (!document->is_object() || !document->contains("clips") || !(*document)["clips"].is_array()) {
        Fail(file.string() + ": clips must be an array");
        return std::nullopt;
    }
    const auto& rows = (*document)["clips"];
    std::vector<SoundClipEntry> entries;
    entries.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        auto entry = ReadRow(device, file, assetsDir / "sounds", rows[i], i);
        if (!entry) return std::nullopt;
        entries.push_back(std::move(*entry));
    }
    return entries;
}

} // namespace tessel

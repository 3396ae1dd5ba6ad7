/*
 * Turns the clip table's JSON into sound entries in two stages. Parse checks the document and has
 * ReadRow validate each row without touching the sound files; Load reads the table from disk,
 * calls Parse, then has the device load the clips in one batch and pairs them with their ids. A
 * failure in reading or parsing is logged where it is found and travels up as an empty optional.
 */
#include "audio/SoundClipTable.h"

#include "platform/DataFile.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/PrintableText.h"
#include "platform/audio/AudioDevice.h"

#include <nlohmann/json.hpp>

namespace tessel {
namespace {

using nlohmann::json;

std::optional<SoundClipTable::Row> ReadRow(const std::string& file, const json& row, size_t index) {
    // Prefixes each error with the row's zero-based position, so the third row is reported as
    // clips[2].
    const std::string where = file + ": clips[" + std::to_string(index) + "]";
    // The key must be known to exist before it is indexed, since operator[] on a const json object
    // has no defined result for a missing key.
    if (!row.is_object() || !row.contains("id") || !row["id"].is_string()) {
        engine::Log::Error(where + ".id must be a sound clip id name");
        return std::nullopt;
    }
    const auto id = ParseSoundClipId(row["id"].get<std::string>());
    if (!id) {
        engine::Log::Error(where + ".id names no sound clip id: " +
                           engine::PrintableText::Escape(row["id"].get<std::string>()));
        return std::nullopt;
    }
    if (!row.contains("file") || !row["file"].is_string() || row["file"].get<std::string>().empty()) {
        engine::Log::Error(where + ".file must name a sound file");
        return std::nullopt;
    }
    const std::filesystem::path relative(row["file"].get<std::string>());
    // The table is data, not a licence to open any file on the machine.
    if (!engine::DataFile::StaysInside(relative)) {
        engine::Log::Error(where + ".file must name a file inside the sounds folder, not " +
                           engine::PrintableText::Escape(relative.string()));
        return std::nullopt;
    }
    return SoundClipTable::Row{*id, relative};
}

} // namespace

std::optional<std::vector<SoundClipTable::Row>> SoundClipTable::Parse(const std::string& text,
                                                                      const std::string& file) {
    std::string error;
    const auto document = engine::JsonText::Parse(text, error);
    if (!document) {
        engine::Log::Error("The clip table " + file + " is not valid JSON (" + error + ")");
        return std::nullopt;
    }
    if (!document->is_object() || !document->contains("clips") || !(*document)["clips"].is_array()) {
        engine::Log::Error(file + ": clips must be an array");
        return std::nullopt;
    }
    const auto& rows = (*document)["clips"];
    // Checked before any row is read or memory reserved: 64 rows pass, 65 are refused.
    if (rows.size() > kMostRows) {
        engine::Log::Error(file + ": clips: " + std::to_string(rows.size()) + " rows, more than the " +
                           std::to_string(kMostRows) + " the game is known to handle");
        return std::nullopt;
    }
    std::vector<Row> table;
    table.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        auto row = ReadRow(file, rows[i], i);
        // One bad row rejects the whole table, so callers never receive a partial list; rows after
        // it are not checked.
        if (!row) return std::nullopt;
        table.push_back(std::move(*row));
    }
    return table;
}

std::optional<std::vector<SoundClipEntry>> SoundClipTable::Load(engine::AudioDevice& device,
                                                                const std::filesystem::path& assetsDir) {
    const auto file = assetsDir / "sounds.json";
    const auto read = engine::DataFile::Read(file);
    if (!read.bytes) {
        engine::Log::Error("Cannot read the clip table " + file.string() + ": it " + read.reason);
        return std::nullopt;
    }
    const auto rows = Parse(*read.bytes, file.string());
    if (!rows) return std::nullopt;
    std::vector<std::filesystem::path> files;
    // Joining with an absolute path would discard the folder on the left, so this relies on the
    // check ReadRow has already made.
    for (const Row& row : *rows) files.push_back(assetsDir / "sounds" / row.file);
    const std::vector<engine::AudioClip*> clips = device.LoadClips(files);
    std::vector<SoundClipEntry> entries;
    entries.reserve(rows->size());
    // Ids and clips are matched by index alone, so files must keep the order of rows and the
    // device must return one pointer per file, null included.
    for (size_t i = 0; i < rows->size(); ++i) entries.push_back({(*rows)[i].id, clips[i]});
    return entries;
}

} // namespace tessel

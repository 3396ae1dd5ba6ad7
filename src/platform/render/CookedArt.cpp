/*
 * Keeps pictures painted ahead of time in a folder: a JSON index plus one raw texel file per
 * batch. Load parses the index and passes each entry to ReadBatch, which checks it, works out from
 * the row counts how long the image file must be, maps that file and points every level into the
 * mapping. Batches and mappings are parallel lists, so one index serves both. Find picks a batch
 * to send, Sent gives back memory while it goes out, and Release ends its use. Write makes the
 * same layout, sharing the size and file name helpers with the reader.
 */
#include "platform/render/CookedArt.h"

#include "platform/DataFile.h"
#include "platform/JsonText.h"
#include "platform/render/TextureArray.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Far above what the game's pictures take (a few layers), far below what would strain memory.
constexpr size_t kLargestImage = size_t{1} << 30;

// A level is half as wide as the one before it, at four bytes a texel. In a layer 1024 texels
// wide, 10 rows of level 2 take 256 * 10 * 4 = 10240 bytes. Reader and writer both count with
// this, so a change here makes image files already written unreadable.
size_t LevelBytes(int level, int rows) {
    return static_cast<size_t>(TextureArray::kLayerSize >> level) * static_cast<size_t>(rows) * 4;
}

// The name comes from the batch's place in the index alone, so the order of the "batches" list
// must match the numbering of the files.
std::string BatchFile(size_t index) {
    return "batch-" + std::to_string(index) + ".rgba";
}

// Leaves `out` untouched on failure. The value is read as a long long and narrowed only after the
// range check, so 4294967297 is refused instead of being cut down to 1.
bool ReadInt(const nlohmann::json& json, const char* key, int least, int most, int& out) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) return false;
    const auto value = it->get<long long>();
    if (value < least || value > most) return false;
    out = static_cast<int>(value);
    return true;
}

// On failure `bad` holds the part of the field path to add after the picture's own, or nothing
// when the entry itself is not an object. `out` may be half filled by then, which does no harm as
// the caller drops the whole batch.
bool ReadPicture(const nlohmann::json& json, CookedArt::Picture& out, std::string& bad) {
    if (!json.is_object()) return bad = "", false;
    const auto name = json.find("name");
    const auto recipe = json.find("recipe");
    const auto outlined = json.find("outlined");
    if (name == json.end() || !name->is_string() || name->get<std::string>().empty())
        return bad = ".name", false;
    if (!ReadInt(json, "width", 1, TextureArray::kLayerSize, out.width)) return bad = ".width", false;
    if (!ReadInt(json, "height", 1, TextureArray::kLayerSize, out.height)) return bad = ".height", false;
    if (outlined == json.end() || !outlined->is_boolean()) return bad = ".outlined", false;
    if (recipe == json.end() || !recipe->is_string()) return bad = ".recipe", false;
    out.name = name->get<std::string>();
    out.outlined = outlined->get<bool>();
    out.recipe = recipe->get<std::string>();
    return true;
}

} // namespace

// An image file mapped read-only, so its texels go to the card without a copy of their own.
struct CookedArt::Mapping {
    // Stays null for a batch without texels, and the destructor then has nothing to unmap.
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    ~Mapping() {
        if (bytes) ::munmap(const_cast<uint8_t*>(bytes), size);
    }
};

// Defined here because destroying the list of mappings needs the full Mapping type, which the
// header only declares.
CookedArt::~CookedArt() = default;

// All or nothing: one bad batch drops the whole object, and the mappings made so far are undone by
// their destructors.
std::unique_ptr<CookedArt> CookedArt::Load(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path index = folder / kIndexFile;
    const DataFile::Result read = DataFile::Read(index);
    if (!read.bytes) {
        error = "the cooked art " + index.string() + " " + read.reason;
        return nullptr;
    }
    std::string parseError;
    const auto json = JsonText::Parse(*read.bytes, parseError);
    if (!json) {
        error = "the cooked art " + index.string() + " is not JSON: " + parseError;
        return nullptr;
    }
    const auto batches = json->find("batches");
    if (!json->is_object() || batches == json->end() || !batches->is_array()) {
        error = "the cooked art " + index.string() + " has no list of batches (field \"batches\")";
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<CookedArt> art(new CookedArt);
    for (size_t i = 0; i < batches->size(); ++i)
        if (!art->ReadBatch(folder, (*batches)[i], "batches[" + std::to_string(i) + "]", error)) {
            error = "the cooked art " + index.string() + ": " + error;
            return nullptr;
        }
    return art;
}

// Adds a batch and its mapping only after every check has passed. Until then _batches.size() is
// the index of the batch being read, which is how its file name is found.
bool CookedArt::ReadBatch(const std::filesystem::path& folder, const nlohmann::json& json,
                          const std::string& field, std::string& error) {
    constexpr int kSize = TextureArray::kLayerSize;
    Batch batch;
    const auto fail = [&](const std::string& what, const std::string& why) {
        error = "field \"" + field + what + "\" " + why;
        return false;
    };
    if (!json.is_object()) return fail("", "is not an object");
    if (!ReadInt(json, "firstRow", 0, kSize - 1, batch.firstRow))
        return fail(".firstRow", "is not a row of a layer (0 to " + std::to_string(kSize - 1) + ")");
    const auto pictures = json.find("pictures");
    if (pictures == json.end() || !pictures->is_array()) return fail(".pictures", "is not a list");
    for (size_t i = 0; i < pictures->size(); ++i) {
        std::string bad;
        if (!ReadPicture((*pictures)[i], batch.pictures.emplace_back(), bad))
            return fail(".pictures[" + std::to_string(i) + "]" + bad, "is missing or out of range");
    }
    const auto layers = json.find("layers");
    if (layers == json.end() || !layers->is_array()) return fail(".layers", "is not a list");
    // Each layer's levels follow one another in the batch's file.
    std::vector<std::vector<int>> rows;
    size_t bytes = 0;
    for (size_t l = 0; l < layers->size(); ++l) {
        const nlohmann::json& levels = (*layers)[l];
        const std::string at = ".layers[" + std::to_string(l) + "]";
        if (!levels.is_array() || levels.size() > static_cast<size_t>(TextureArray::kLevels))
            return fail(at, "is not a list of at most " + std::to_string(TextureArray::kLevels) + " levels");
        // Only the first layer can start part of the way up, above rows that are already in use;
        // the later ones start at row 0.
        const int firstRow = l == 0 ? batch.firstRow : 0;
        for (size_t level = 0; level < levels.size(); ++level) {
            // The rows left above the start at this level. With a layer of 1024 and firstRow 300,
            // level 2 starts at row 75 and can hold at most 256 - 75 = 181 rows.
            const int most = (kSize >> level) - (firstRow >> level);
            const nlohmann::json& count = levels[level];
            if (!count.is_number_integer() || count.get<long long>() < 1 || count.get<long long>() > most)
                return fail(at + "[" + std::to_string(level) + "]",
                            "is not a count of rows from 1 to " + std::to_string(most));
        }
        std::vector<int>& layerRows = rows.emplace_back();
        for (size_t level = 0; level < levels.size(); ++level) {
            layerRows.push_back(levels[level].get<int>());
            bytes += LevelBytes(static_cast<int>(level), layerRows.back());
        }
    }
    const std::filesystem::path file = folder / BatchFile(_batches.size());
    DataFile::Result opened;
    const int fd = DataFile::Open(file, kLargestImage, opened);
    if (fd < 0) {
        error = file.filename().string() + " " + opened.reason;
        return false;
    }
    struct stat info {};
    // The length must match exactly, since the level pointers are worked out from the row counts
    // alone. Reading mapped pages past the end of a shorter file would kill the process with
    // SIGBUS.
    const bool sized = ::fstat(fd, &info) == 0 && static_cast<size_t>(info.st_size) == bytes;
    auto mapping = std::make_unique<Mapping>();
    // mmap refuses a length of 0, so a batch without texels keeps an empty mapping and still
    // counts as read.
    if (sized && bytes > 0) {
        // The mapping outlives the descriptor, which can therefore be closed right after this.
        void* mapped = ::mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            mapping->bytes = static_cast<const uint8_t*>(mapped);
            mapping->size = bytes;
        }
    }
    ::close(fd);
    if (!sized) {
        error = file.filename().string() + " does not hold the " + std::to_string(bytes) +
                " bytes that field \"" + field + ".layers\" says";
        return false;
    }
    if (bytes > 0 && !mapping->bytes) {
        error = file.filename().string() + " cannot be mapped (" + std::strerror(errno) + ")";
        return false;
    }
    // Walks the file in the order Write laid it down. In a layer 1024 wide whose level 0 has 8
    // rows, level 1 starts 1024 * 8 * 4 = 32768 bytes further on.
    size_t offset = 0;
    for (const std::vector<int>& layerRows : rows) {
        std::vector<Level>& levels = batch.layers.emplace_back();
        for (size_t level = 0; level < layerRows.size(); ++level) {
            levels.push_back({mapping->bytes + offset, layerRows[level]});
            offset += LevelBytes(static_cast<int>(level), layerRows[level]);
        }
    }
    // Both lists grow together, which keeps their indexes equal. Moving the unique_ptr leaves the
    // mapping where it is, so the level pointers stay valid.
    _mappings.push_back(std::move(mapping));
    _batches.push_back(std::move(batch));
    return true;
}

bool CookedArt::Write(const std::filesystem::path& folder, const std::vector<Batch>& batches,
                      std::string& error) {
    // A failure here is not reported at once: the files below then fail to open, and the flush
    // checks report that.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Files of batches no longer cooked would only mislead.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".rgba") std::filesystem::remove(entry.path(), ec);
    nlohmann::json index{{"batches", nlohmann::json::array()}};
    for (size_t b = 0; b < batches.size(); ++b) {
        const Batch& batch = batches[b];
        nlohmann::json pictures = nlohmann::json::array(), layers = nlohmann::json::array();
        for (const Picture& p : batch.pictures)
            pictures.push_back({{"name", p.name},
                                {"width", p.width},
                                {"height", p.height},
                                {"outlined", p.outlined},
                                {"recipe", p.recipe}});
        const std::filesystem::path file = folder / BatchFile(b);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (const std::vector<Level>& levels : batch.layers) {
            nlohmann::json rows = nlohmann::json::array();
            for (size_t level = 0; level < levels.size(); ++level) {
                rows.push_back(levels[level].rows);
                // Exactly as many bytes as the row count in the index stands for, which is what
                // ReadBatch later compares with the file's length.
                out.write(
                    reinterpret_cast<const char*>(levels[level].texels),
                    static_cast<std::streamsize>(LevelBytes(static_cast<int>(level), levels[level].rows)));
            }
            layers.push_back(std::move(rows));
        }
        // One check covers the opening, every write and the last buffered bytes, because a stream
        // stays failed once any of them fails.
        if (!out.flush()) {
            error = "cannot write " + file.string();
            return false;
        }
        index["batches"].push_back(
            {{"firstRow", batch.firstRow}, {"pictures", pictures}, {"layers", layers}});
    }
    // Written after the image files, so the index is not replaced when one of them could not be
    // written.
    std::ofstream out(folder / kIndexFile, std::ios::trunc);
    out << index.dump(1) << "\n";
    if (!out.flush()) {
        error = "cannot write " + (folder / kIndexFile).string();
        return false;
    }
    return true;
}

// The pictures must agree in every field and in their order, since the packed layers depend on
// both. A released batch has no mapping and is passed over.
const CookedArt::Batch* CookedArt::Find(int firstRow, const std::vector<Picture>& pictures) const {
    for (size_t i = 0; i < _batches.size(); ++i)
        if (_mappings[i] && _batches[i].firstRow == firstRow && _batches[i].pictures == pictures)
            return &_batches[i];
    return nullptr;
}

// Takes a reference into _batches, such as Find returns, and gets the index from its address. The
// entry itself stays, so the indexes of the others hold and Holds still knows its pictures; the
// levels go because they would point into unmapped memory.
void CookedArt::Release(const Batch& batch) {
    const auto index = static_cast<size_t>(&batch - _batches.data());
    if (index >= _batches.size()) return;
    _mappings[index].reset();
    _batches[index].layers.clear();
}

// Looks for the mapping that contains the whole range; released and empty ones have no range to
// compare.
void CookedArt::Sent(const uint8_t* texels, size_t bytes) const {
    const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto from = reinterpret_cast<uintptr_t>(texels);
    for (const auto& mapping : _mappings) {
        if (!mapping || !mapping->bytes) continue;
        const auto start = reinterpret_cast<uintptr_t>(mapping->bytes);
        if (from < start || from + bytes > start + mapping->size) continue;
        // Whole pages only: the ones at either end may hold texels still to be sent.
        const uintptr_t first = (from + page - 1) / page * page, last = (from + bytes) / page * page;
        // With pages of 4096 bytes, a range from 1000 to 10000 gives back only 4096 to 8192. The
        // pages stay mapped, and reading them again would fetch them from the file.
        if (first < last) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
        return;
    }
}

// Released batches count too, as their picture lists are kept.
bool CookedArt::Holds(const Picture& picture) const {
    return std::any_of(_batches.begin(), _batches.end(), [&](const Batch& batch) {
        return std::find(batch.pictures.begin(), batch.pictures.end(), picture) != batch.pictures.end();
    });
}

} // namespace engine

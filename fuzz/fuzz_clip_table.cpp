// The clip table (sounds.json): every row it accepts names a file inside the sounds folder.
#include "FuzzText.h"
#include "audio/SoundClipTable.h"
#include "platform/DataFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto rows = tessel::SoundClipTable::Parse(FuzzText(data, size), "sounds.json");
    if (!rows) return 0;
    for (const auto& row : *rows)
        if (!engine::DataFile::StaysInside(row.file)) std::abort();
    return 0;
}

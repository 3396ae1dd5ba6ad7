// The player's settings file: whatever it holds, it reads as ints that fit or as broken, and what
// reads writes back to the same values.
#include "FuzzText.h"
#include "platform/Settings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::map<std::string, int> values;
    std::string reason;
    if (!engine::Settings::Parse(FuzzText(data, size), values, reason)) {
        if (reason.empty() || !values.empty()) std::abort();
        return 0;
    }
    nlohmann::json written = nlohmann::json::object();
    for (const auto& [key, value] : values) written[key] = value;
    std::map<std::string, int> again;
    if (!engine::Settings::Parse(written.dump(2), again, reason) || again != values) std::abort();
    return 0;
}

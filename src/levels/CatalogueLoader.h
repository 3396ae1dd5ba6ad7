#pragma once

#include "levels/FaultList.h"
#include "levels/LevelCatalogue.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>

// Reads catalogue.json and limits.json into the level catalogue and its random-generation limits, and
// checks them against the limits the game relies on. Broken data is refused as a whole: nothing of it
// is returned, so nothing downstream can read outside an array because of it.
class CatalogueLoader {
public:
    struct Result {
        std::optional<LevelCatalogue> catalogue;
        FaultList report;

        bool ok() const { return catalogue.has_value(); }
    };

    // With `knownTemplates`, every template name the catalogue uses must be one of them; without,
    // names are not checked.
    static Result Load(const std::filesystem::path& catalogueFile, const std::filesystem::path& limitsFile,
                       const std::optional<std::set<std::string>>& knownTemplates = std::nullopt);
    static Result Parse(const std::string& catalogueText, const std::string& limitsText,
                        const std::optional<std::set<std::string>>& knownTemplates = std::nullopt,
                        const std::string& catalogueName = "catalogue.json",
                        const std::string& limitsName = "limits.json");
    // NAME-limits.json beside NAME.json where there is one, else limits.json in the catalogue's folder.
    static std::filesystem::path DefaultLimitsFile(const std::filesystem::path& catalogueFile);
};

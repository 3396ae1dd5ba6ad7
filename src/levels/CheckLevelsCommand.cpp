/*
 * Loads a catalogue with its limits, lets the caller add checks of its own, and turns the
 * collected report into printed lines and an exit status.
 */
#include "levels/CheckLevelsCommand.h"

#include "levels/CatalogueLoader.h"

int CheckLevelsCommand(const std::filesystem::path& catalogue,
                       const std::optional<std::filesystem::path>& limits, std::ostream& out,
                       const std::optional<std::set<std::string>>& knownTemplates,
                       const CatalogueCheck& moreChecks) {
    const std::filesystem::path limitsFile = limits ? *limits : CatalogueLoader::DefaultLimitsFile(catalogue);
    CatalogueLoader::Result result = CatalogueLoader::Load(catalogue, limitsFile, knownTemplates);
    // The extra check takes the catalogue by reference, so it waits for a successful load.
    if (result.ok() && moreChecks) moreChecks(*result.catalogue, result.report);
    for (const auto& line : result.report.warnings) out << "warning: " << line << '\n';
    for (const auto& line : result.report.faults) out << line << '\n';
    // Faults that moreChecks added count as well, hence the list is tested besides ok().
    if (!result.ok() || !result.report.faults.empty()) return 1;
    out << catalogue.filename().string() << ": " << result.catalogue->progression.levels.size()
        << " levels, no faults; " << limitsFile.filename().string() << ": no faults\n";
    return 0;
}

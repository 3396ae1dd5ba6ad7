/*
 * Turns the texts of a catalogue file and its limits file into one level catalogue, or into a list
 * of faults and no catalogue. Load fetches both texts and hands them to Parse, which reads each
 * through CatalogueReader and then lets CatalogueValidator compare the fields. The steps share one
 * fault list, and its length before and after a read tells whether that read went well.
 */
#include "levels/CatalogueLoader.h"

#include "levels/CatalogueReader.h"
#include "levels/CatalogueValidator.h"
#include "levels/JsonReader.h"
#include "platform/DataFile.h"

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& file, FaultList& report) {
    auto read = engine::DataFile::Read(file);
    if (!read.bytes) report.Fault(file.string(), "", read.reason);
    return std::move(read.bytes);
}

} // namespace

CatalogueLoader::Result CatalogueLoader::Load(const std::filesystem::path& catalogueFile,
                                              const std::filesystem::path& limitsFile,
                                              const std::optional<std::set<std::string>>& knownTemplates) {
    Result result;
    // Both files are read before either result is tested, so two unreadable files are reported in
    // one run.
    const auto catalogueText = ReadFile(catalogueFile, result.report);
    const auto limitsText = ReadFile(limitsFile, result.report);
    if (!catalogueText || !limitsText) return result;
    return Parse(*catalogueText, *limitsText, knownTemplates, catalogueFile.filename().string(),
                 limitsFile.filename().string());
}

CatalogueLoader::Result CatalogueLoader::Parse(const std::string& catalogueText,
                                               const std::string& limitsText,
                                               const std::optional<std::set<std::string>>& knownTemplates,
                                               const std::string& catalogueName,
                                               const std::string& limitsName) {
    Result result;
    LevelCatalogue catalogue;
    FaultList& report = result.report;

    JsonReader catalogueIn(catalogueName, report);
    // Faults add up over both files, so each read is judged by growth, not by an empty list: with
    // 2 faults from the catalogue and none from the limits, the count stays at 2 and limitsRead is
    // true.
    const size_t beforeCatalogue = report.faults.size();
    if (auto json = catalogueIn.Parse(catalogueText))
        CatalogueReader::ReadCatalogue(catalogueIn, *json, catalogue);
    const bool catalogueRead = report.faults.size() == beforeCatalogue;

    JsonReader limitsIn(limitsName, report);
    const size_t beforeLimits = report.faults.size();
    if (auto json = limitsIn.Parse(limitsText))
        CatalogueReader::ReadLimits(limitsIn, *json, catalogue.limits);
    const bool limitsRead = report.faults.size() == beforeLimits;

    // The limits between fields are checked only on files read without faults, so that one wrong
    // field is reported once rather than again as every limit it happens to break.
    CatalogueValidator validator(catalogue, report, catalogueName, limitsName, knownTemplates);
    if (catalogueRead) validator.ValidateCatalogue();
    // The limits check compares BallsMaximum with the board capacities, so it needs the catalogue
    // read without faults as well.
    if (catalogueRead && limitsRead) validator.ValidateLimits();

    if (report.faults.empty()) result.catalogue = std::move(catalogue);
    return result;
}

std::filesystem::path CatalogueLoader::DefaultLimitsFile(const std::filesystem::path& catalogueFile) {
    // shooter.json's limits are shooter-limits.json; catalogue.json's are plain limits.json.
    const std::filesystem::path own =
        catalogueFile.parent_path() / (catalogueFile.stem().string() + "-limits.json");
    // With an error code the test does not throw; a failed lookup falls through to limits.json,
    // whose existence is not tested here.
    std::error_code error;
    if (std::filesystem::is_regular_file(own, error)) return own;
    return catalogueFile.parent_path() / "limits.json";
}

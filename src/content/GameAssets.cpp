/*
 * Reads the run's authored JSON into the members and gathers the faults of every source in one
 * list. Load goes on to the shooting levels and the feedback words after a broken catalogue, so
 * one run reports the faults of all three. LoadSounds adds to the same list and must come after
 * Load, which replaces the list.
 */
#include "content/GameAssets.h"

#include "audio/SoundClipTable.h"
#include "content/ShootingLevelsValidator.h"
#include "feedback/FeedbackWordsLoader.h"
#include "levels/CatalogueLoader.h"

bool GameAssets::Load(const std::filesystem::path& assetsDir, const std::set<std::string>& knownTemplates) {
    auto result =
        CatalogueLoader::Load(assetsDir / "catalogue.json", assetsDir / "limits.json", knownTemplates);
    _warnings = result.report.warnings;
    _faults = result.report.faults;
    if (result.catalogue) _catalogue = std::move(*result.catalogue);
    auto shooterResult = LoadShootingLevels(assetsDir, knownTemplates);
    _warnings.insert(_warnings.end(), shooterResult.report.warnings.begin(),
                     shooterResult.report.warnings.end());
    _faults.insert(_faults.end(), shooterResult.report.faults.begin(), shooterResult.report.faults.end());
    if (shooterResult.catalogue) _shooterCatalogue = std::move(*shooterResult.catalogue);
    FeedbackWordsLoader::Load(assetsDir / "feedback.json", _words, _faults);
    // Both level catalogues must be present as well, because the accessors dereference their
    // optionals without a check.
    return _faults.empty() && loaded();
}

bool GameAssets::LoadSounds(engine::AudioDevice& device, const std::filesystem::path& assetsDir) {
    auto table = tessel::SoundClipTable::Load(device, assetsDir);
    if (!table) {
        // The table's loader has logged the row and the field.
        _faults.push_back((assetsDir / "sounds.json").string() + ": the clip table cannot be used");
        return false;
    }
    _sounds = std::move(*table);
    return true;
}

CatalogueLoader::Result GameAssets::LoadShootingLevels(const std::filesystem::path& assetsDir,
                                                       const std::set<std::string>& knownTemplates) {
    const std::filesystem::path file = assetsDir / kShootingLevels, limits = assetsDir / kShootingLimits;
    auto result = CatalogueLoader::Load(file, limits, knownTemplates);
    // The validator takes the catalogue itself, so a file that gave none returns here with the
    // loader's report.
    if (!result.catalogue) return result;
    ShootingLevelsValidator(*result.catalogue, result.report, file.filename().string(),
                            limits.filename().string())
        .Validate();
    // A catalogue with faults is dropped, while the report keeps its lines for the caller to
    // merge.
    if (!result.report.faults.empty()) result.catalogue.reset();
    return result;
}

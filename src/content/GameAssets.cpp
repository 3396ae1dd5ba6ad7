#include "content/GameAssets.h"

#include "feedback/FeedbackWordsLoader.h"
#include "levels/CatalogueLoader.h"

bool GameAssets::Load(const std::filesystem::path& assetsDir, const std::set<std::string>& knownTemplates) {
    auto result =
        CatalogueLoader::Load(assetsDir / "catalogue.json", assetsDir / "limits.json", knownTemplates);
    _warnings = result.report.warnings;
    _faults = result.report.faults;
    if (result.catalogue) _catalogue = std::move(*result.catalogue);
    FeedbackWordsLoader::Load(assetsDir / "feedback.json", _words, _faults);
    return _faults.empty() && _catalogue.has_value();
}

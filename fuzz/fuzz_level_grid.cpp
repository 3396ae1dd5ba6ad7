// A level grid text on a grid of fuzzed size (the first two bytes), checked as the catalogue check
// does, in a small catalogue that is otherwise sound.
#include "FuzzText.h"
#include "levels/CatalogueLoader.h"
#include "levels/CatalogueValidator.h"

#include <cstdlib>

namespace {

// Built once: each input only changes the grid's size and text.
LevelCatalogue& Sound() {
    static LevelCatalogue catalogue = *CatalogueLoader::Parse(R"({
      "boards": {"GridWidth": 4, "GridHeight": 3, "goalCounters": 3,
                 "templates": {"BoardA": {"maxPieceCount": 10}}},
      "repeatFromIndex": 0,
      "availableShapes": [
        {"shapeImage": "ShapeCircle", "shapeTemplate": "PieceCircle"},
        {"shapeImage": "ShapeObstacle", "shapeTemplate": "PieceObstacle"}
      ],
      "BgColors": ["#102030"],
      "shapeColors": ["#FF0000", "#00FF00"],
      "availableBoardTemplates": ["BoardA"],
      "levels": [{"levelGrid": "....X.......",
                  "recipe": [{"shape": "PieceCircle", "value": 8}, {"shape": "PieceObstacle", "value": 2}]}]
    })",
                                                              "{}")
                                           .catalogue;
    return catalogue;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    LevelCatalogue& catalogue = Sound();
    catalogue.boards.GridWidth = data[0] % 20;
    catalogue.boards.GridHeight = data[1] % 28;
    catalogue.progression.levels[0].levelGrid = FuzzText(data + 2, size - 2);
    FaultList report;
    CatalogueValidator validator(catalogue, report, "catalogue.json", "limits.json", std::nullopt);
    validator.ValidateCatalogue();
    validator.ValidateLimits();
    return 0;
}

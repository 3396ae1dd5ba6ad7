// A level grid text on a grid of fuzzed size (the first two bytes), checked as the catalogue check
// does for a level of a small catalogue that is otherwise sound.
#include "FuzzText.h"
#include "levels/CatalogueLoader.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace {

const nlohmann::json& Catalogue() {
    static const nlohmann::json catalogue = R"({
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
      "levels": [{"recipe": [{"shape": "PieceCircle", "value": 8}, {"shape": "PieceObstacle", "value": 2}]}]
    })"_json;
    return catalogue;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    nlohmann::json catalogue = Catalogue();
    catalogue["boards"]["GridWidth"] = data[0] % 20;
    catalogue["boards"]["GridHeight"] = data[1] % 28;
    std::string grid = FuzzText(data + 2, size - 2);
    // The grid text comes from a JSON string, which holds only valid UTF-8.
    for (char& c : grid)
        if (static_cast<unsigned char>(c) >= 0x80) c = '.';
    catalogue["levels"][0]["levelGrid"] = grid;
    const auto result = CatalogueLoader::Parse(catalogue.dump(), "{}");
    if (result.ok() != result.report.faults.empty()) std::abort();
    return 0;
}

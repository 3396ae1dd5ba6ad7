#pragma once

#include "levels/JsonReader.h"
#include "levels/LevelCatalogue.h"

#include <nlohmann/json.hpp>
#include <string>

// Turns the parsed JSON of catalogue.json and limits.json into the catalogue's records, field by
// field; the kind of every field is checked here, the limits between fields by CatalogueValidator.
class CatalogueReader {
public:
    static void ReadCatalogue(JsonReader& in, const nlohmann::json& root, LevelCatalogue& out);
    static void ReadLimits(JsonReader& in, const nlohmann::json& root, RandomLevelGenerator& out);

private:
    static void ReadBoards(JsonReader& in, const nlohmann::json& boards, BoardLayout& out);
    static void ReadShapes(JsonReader& in, const nlohmann::json& shapes, LevelProgression& out);
    static void ReadLevels(JsonReader& in, const nlohmann::json& levels, LevelProgression& out);
    static void ReadLevel(JsonReader& in, const nlohmann::json& level, const std::string& path,
                          const LevelProgression& progression, LevelData& out);
    static void ReadLevelGrid(JsonReader& in, const nlohmann::json& level, const std::string& path,
                              LevelData& out);
    static void ReadGoal(JsonReader& in, const nlohmann::json& goal, const std::string& path,
                         const LevelProgression& progression, Requirement& out);
};

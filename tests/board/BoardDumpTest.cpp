/*
 * Checks the JSON description of a board in two ways: the same level set up twice from a fresh
 * generator must give equal descriptions, and one description must agree with the live pieces it
 * was taken from. The first check resets the shared generator before each set-up and lets the
 * board run for a second, so the fall of the pieces is compared as well as the filling.
 */
#include "board/BoardScenario.h"
#include "board/BoardStateDump.h"
#include "platform/Random.h"

class BoardDump : public BoardScenario {
protected:
    // A fresh process starts the shared generator in its default state; the colours drawn before the
    // level's seed depend on it.
    nlohmann::json SetUpFresh(const nlohmann::json& level, int storedLevel) {
        engine::Random::Generator() = engine::RandomGenerator{};
        // Three copies of the level, so that stored levels 1 and 3 load the same content and
        // differ in number alone.
        SetUpLevels(std::vector<nlohmann::json>(3, level), DefaultLimits(), 7, 10, storedLevel);
        RunFor(1.0);
        return nlohmann::json::parse(BoardStateDump::Describe(app()));
    }
};

TEST_F(BoardDump, TheSameLevelSetUpTwiceGivesTheSameBoard) {
    const nlohmann::json level{
        {"moves", 20},
        {"boardShapeTemplate", "BoardClassic"},
        {"hasObstacles", true},
        {"obstaclesPercentage", 15},
        {"recipe", {Goal("PieceCircle", 0), Goal("PieceObstacle", 5), Goal("PieceSquare", 0)}}};
    for (int storedLevel : {1, 3}) {
        SCOPED_TRACE(storedLevel);
        const nlohmann::json first = SetUpFresh(level, storedLevel);
        ASSERT_EQ(first["pieces"].size(), 60u);
        EXPECT_EQ(first["level"], storedLevel);
        const nlohmann::json second = SetUpFresh(level, storedLevel);
        // Colours, goals and every piece's place after a second of falling.
        EXPECT_EQ(second["goals"], first["goals"]);
        EXPECT_EQ(second["pieces"], first["pieces"]);
        // The whole dump comes last: it covers the remaining fields, while the two checks before
        // it name the part that differs.
        EXPECT_EQ(second, first);
    }
}

TEST_F(BoardDump, DescribesTheBoardAsThePlayerSeesIt) {
    SetUpLevels({PlayLevel({Goal("PieceCircle", 12, 0), Goal("PieceSquare", 9, 1)})});
    const nlohmann::json dump = nlohmann::json::parse(BoardStateDump::Describe(app()));
    EXPECT_EQ(dump["level"], 1);
    EXPECT_EQ(dump["movesLeft"], 20);
    EXPECT_EQ(dump["tapToPlayShown"], true);
    EXPECT_EQ(dump["won"], false);
    EXPECT_EQ(dump["failed"], false);
    ASSERT_EQ(dump["goals"].size(), 2u);
    EXPECT_EQ(dump["goals"][1],
              (nlohmann::json{
                  {"colorId", 1}, {"shape", "PieceSquare"}, {"required", 9}, {"collected", 0}, {"left", 9}}));
    const auto all = pieces();
    ASSERT_EQ(dump["pieces"].size(), all.size());
    // The dump must list the pieces in the board's own order, as entry i is held against piece i.
    for (size_t i = 0; i < all.size(); ++i) {
        const auto& p = dump["pieces"][i];
        EXPECT_EQ(p["name"], all[i]->node().name());
        EXPECT_EQ(p["colorId"], all[i]->colourId());
        EXPECT_EQ(p["recipeId"], all[i]->GetRecipeId());
        const engine::Vec3 screen = ScreenOf(*all[i]);
        EXPECT_FLOAT_EQ(p["screenX"].get<float>(), screen.x);
        EXPECT_FLOAT_EQ(p["screenY"].get<float>(), screen.y);
    }
}

/*
 * Builds boards through the scenario base, advances them, and parses the JSON text that
 * BoardStateDump::Describe returns for the running app. Each test holds that text against a
 * different witness: a second set-up of the same level, the live pieces, the vertices of the last
 * drawn frame, or the score after dragged chains. A dump shows the moment it is taken, so levels
 * are set up and frames run first, and the board is described again after every change.
 */
#include "board/BoardScenario.h"
#include "board/BoardStateDump.h"
#include "levels/BoardInfo.h"
#include "levels/LevelManager.h"
#include "platform/Random.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

class BoardDump : public BoardScenario {
protected:
    // A fresh process starts the shared generator in its default state; the colours drawn before the
    // level's seed depend on it.
    nlohmann::json SetUpFresh(const nlohmann::json& level, int storedLevel) {
        // Must come before SetUpLevels: the generator is shared, so a second set-up in the same
        // process would otherwise carry on from where the first one left it.
        engine::Random::Generator() = engine::RandomGenerator{};
        // Three copies of one level, so that stored levels 1 and 3 both exist and play by the same
        // rules.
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
        // Without a known piece count, two empty boards would compare equal and prove nothing.
        ASSERT_EQ(first["pieces"].size(), 60u);
        EXPECT_EQ(first["level"], storedLevel);
        const nlohmann::json second = SetUpFresh(level, storedLevel);
        // Colours, goals and every piece's place after a second of falling.
        EXPECT_EQ(second["goals"], first["goals"]);
        EXPECT_EQ(second["pieces"], first["pieces"]);
        // The whole dump comes last: goals and pieces are compared first so that a failure names
        // the part that differs.
        EXPECT_EQ(second, first);
    }
}

TEST_F(BoardDump, DescribesTheBoardAsThePlayerSeesIt) {
    SetUpLevels({PlayLevel({Goal("PieceCircle", 12, 0), Goal("PieceSquare", 9, 1)})});
    const nlohmann::json dump = nlohmann::json::parse(BoardStateDump::Describe(app()));
    EXPECT_EQ(dump["level"], 1);
    EXPECT_EQ(dump["movesLeft"], 20);
    EXPECT_EQ(dump["score"], 0);
    EXPECT_EQ(dump["tapToPlayShown"], true);
    EXPECT_EQ(dump["won"], false);
    EXPECT_EQ(dump["failed"], false);
    ASSERT_EQ(dump["goals"].size(), 2u);
    EXPECT_EQ(dump["goals"][1],
              (nlohmann::json{
                  {"colorId", 1}, {"shape", "PieceSquare"}, {"required", 9}, {"collected", 0}, {"left", 9}}));
    const auto all = pieces();
    ASSERT_EQ(dump["pieces"].size(), all.size());
    // Entries are matched by index, so the dump must list the pieces in the same order as
    // pieces().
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

// The frame a script reads is where the board's picture is drawn, in a tall window and a wide one: the
// quads the last frame drew in the picture's colour span exactly that rectangle.
TEST_F(BoardDump, TheBoardsFrameIsWhereItsPictureIsDrawnInTallAndWideWindows) {
    // Comes out as the vertex bytes 255, 0, 255 looked for below; anything else drawn in this
    // colour would widen the measured rectangle.
    constexpr engine::Color kMarked{1, 0, 1, 1};
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        SetScreenSize(width, height);
        SetUpLevels({PlayLevel({Goal("PieceCircle", 12, 0), Goal("PieceSquare", 9, 1)})});
        board().levelManager()->GetBoardInfo()->panel->color = kMarked;
        // The new colour reaches the vertex batch only when another frame is drawn.
        Frames(1);
        // The bounds start inside out, so the first matching vertex replaces all four; with no
        // match left stays above right and the assertion after the loop fails.
        float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
        for (const engine::SpriteVertex& v : app().renderer().batch().vertices()) {
            if (v.r != 255 || v.g != 0 || v.b != 255) continue;
            left = std::min(left, v.x);
            right = std::max(right, v.x);
            bottom = std::min(bottom, v.y);
            top = std::max(top, v.y);
        }
        ASSERT_LT(left, right) << "the picture was drawn";
        const nlohmann::json frame = nlohmann::json::parse(BoardStateDump::Describe(app()))["boardRect"];
        EXPECT_NEAR(frame["x"].get<float>(), left, 0.01f);
        EXPECT_NEAR(frame["y"].get<float>(), bottom, 0.01f);
        EXPECT_NEAR(frame["width"].get<float>(), right - left, 0.01f);
        EXPECT_NEAR(frame["height"].get<float>(), top - bottom, 0.01f);
        EXPECT_GT(frame["x"].get<float>(), 0);
        EXPECT_LT(frame["x"].get<float>() + frame["width"].get<float>(), static_cast<float>(width));
    }
}

// The score counts each goal's pieces up to its number; the win adds the moves left when it is recorded.
TEST_F(BoardDump, TheScoreCountsTheGoalsPiecesAndOnceWonTheMovesLeft) {
    SetUpLevels({PlayLevel({Goal("PieceCircle", 3, 0), Goal("PieceSquare", 9, 1)}, 6)});
    StartPlaying();
    const auto score = [&] {
        return nlohmann::json::parse(BoardStateDump::Describe(app()))["score"].get<int>();
    };
    const std::vector<Bubble*> red = BlastAndPlain(0).second;
    const std::vector<Bubble*> blue = BlastAndPlain(1).second;
    // The chains below take red pieces 0 to 3 and blue pieces 0 to 8, so fewer would run past the
    // end of a vector.
    ASSERT_GE(red.size(), 4u);
    ASSERT_GE(blue.size(), 9u);
    struct Move {
        const std::vector<Bubble*>& colour;
        size_t first, count;
        int score;
    };
    // Ten points a counted piece: four reds against a goal of 3 give 30, two blues make 50, four
    // more make 90.
    for (const Move m : {Move{red, 0, 4, 30}, Move{blue, 0, 2, 50}, Move{blue, 2, 4, 90}}) {
        const std::vector<Bubble*> chain(m.colour.begin() + static_cast<long>(m.first),
                                         m.colour.begin() + static_cast<long>(m.first + m.count));
        // Laid out in a row first, so that the chain does not depend on where the pieces fell.
        PlaceRow(chain, {-280, 450}, {45, 0});
        Drag(chain);
        RunFor(1.0);
        EXPECT_EQ(score(), m.score) << m.count << " pieces";
    }
    // Blue pieces 0 to 5 went in the earlier moves; these three bring the blue goal to 9.
    const std::vector<Bubble*> last(blue.begin() + 6, blue.begin() + 9);
    PlaceRow(last, {-280, 450}, {45, 0});
    Drag(last);
    // Wait for the win itself, not the dialog: by the time the dialog shows, the score already
    // includes the moves left.
    RunUntil([&] { return board().won(); });
    EXPECT_EQ(score(), 120) << "the goals met, the moves not yet counted";
    RunUntil([&] { return board().YouWonDialog->activeSelf(); });
    EXPECT_EQ(board().movesLeft(), 2);
    // Four of the six moves were used, so two remain at 50 each: 120 + 100 = 220.
    EXPECT_EQ(score(), 120 + 2 * 50);
}

// The board played by keys alone: the cursor, the chain key, the arrows and Esc, through the shell
// as a player's key presses reach it.
#include "board/BoardCursor.h"
#include "board/BoardScenario.h"
#include "platform/render/Outline.h"
#include "platform/ui/Text.h"
#include "shell/GameShell.h"
#include "ui/ScreenTexts.h"

#include <functional>

using engine::Key;

namespace {

// Plays a board through simulated key and pointer state, letting frames run after each change, and
// reads the outcome from the cursor, the chain, the move count and the hint. The level is already
// in play when a test begins; tests that walk the cursor then lay pieces at known spots, so an
// arrow has one expected answer. A chain lasts while its key is down: lifting the key plays it,
// while Esc or a pointer press drops it.
constexpr int kRed = 0;
constexpr int kBlue = 1;
constexpr float kRowY = 450;

} // namespace

class KeyPlay : public BoardScenario {
protected:
    void SetUp() override {
        SetUpLevels({PlayLevel({Goal("PieceCircle", 30, kRed), Goal("PieceSquare", 30, kBlue)})});
        StartPlaying();
        Frames(1);
    }
    BoardCursor& cursor() { return *GameShell::Instance()->cursor; }
    // The key stays down until Lift, so arrows can be tapped inside a held Space. The frame gives
    // the shell a step in which to see the change before the next one.
    void Press(Key key) {
        app().input().SetKey(key, true);
        Frames(1);
    }
    void Lift(Key key) {
        app().input().SetKey(key, false);
        Frames(1);
    }
    void Tap(Key key) {
        Press(key);
        Lift(key);
    }
    // Five reds in a row, touching, and a blue beside the last.
    std::vector<Bubble*> RowOfFiveAndABlue() {
        auto reds = PiecesOfColour(kRed);
        std::vector<Bubble*> row{reds.begin(), reds.begin() + 5};
        // The reds' centres lie at x = -100, -55, -10, 35 and 80. The blue at 125 is the same 45
        // farther on, so its colour and not its distance keeps it out of the chain.
        PlaceRow(row, {-100, kRowY}, {45, 0});
        Place(*PiecesOfColour(kBlue)[0], 125, kRowY);
        return row;
    }
    size_t ChainLength() { return BoardTestAccess::Chain(board()).size(); }
};

TEST_F(KeyPlay, HoldingSpaceChainsThePiecesTheArrowsReachAndLettingGoPopsThemAsADragWould) {
    const auto row = RowOfFiveAndABlue();
    cursor().PlaceOn(*row[0]);
    EXPECT_FALSE(cursor().marker->activeInHierarchy()) << "no cursor before a key is used";

    Press(Key::Space);
    EXPECT_TRUE(cursor().marker->activeInHierarchy()) << "the cursor shows once a key is used";
    EXPECT_EQ(ChainLength(), 1u);
    // Pressing Space has already chained row[0], so four arrows make the chain of five.
    for (int i = 1; i < 5; ++i) Tap(Key::Right);
    ASSERT_EQ(ChainLength(), 5u);
    EXPECT_EQ(cursor().piece().get(), row[4]) << "the cursor walks along the chain";
    EXPECT_EQ(words(), (std::vector<std::string>{"BLAST!"}));
    EXPECT_EQ(CountSounds("button_confirm"), 1);
    EXPECT_EQ(CountSounds("marimba_note"), 5);
    EXPECT_TRUE(board()._explosionSphere->activeSelf()) << "the blast is previewed";
    EXPECT_FALSE(BoardTestAccess::BlastArea(board()).empty());

    Tap(Key::Right);
    EXPECT_EQ(ChainLength(), 5u) << "the blue beside the last piece does not join";
    EXPECT_EQ(cursor().piece().get(), row[4]);

    Lift(Key::Space);
    RunUntil([&] { return board().movesLeft() == 19; });
    EXPECT_EQ(board().movesLeft(), 19) << "letting go spends a move";
    EXPECT_EQ(board().collected()[kRed], 5);
    Frames(2);
    // The piece under the cursor was popped with the chain. Both checks are needed, as a piece can
    // still be referenced while it is being destroyed.
    ASSERT_TRUE(cursor().piece()) << "the cursor moves on to a piece still on the board";
    EXPECT_FALSE(cursor().piece()->IsDestroying());
}

TEST_F(KeyPlay, WhileAChainIsHeldAnArrowSkipsPiecesThatDoNotJoin) {
    auto reds = PiecesOfColour(kRed);
    Place(*reds[0], 0, kRowY);
    Place(*PiecesOfColour(kBlue)[0], 45, kRowY);
    // Up and to the right, touching the first red: farther that way than the blue.
    Place(*reds[1], 22, kRowY + 40);
    // The second red is 22 across and 40 up, about 45.7 from the first, which is still close
    // enough to join. The blue lies 45 straight along the arrow.
    cursor().PlaceOn(*reds[0]);
    Tap(Key::Right);
    Tap(Key::Right);
    EXPECT_EQ(cursor().piece().get(), PiecesOfColour(kBlue)[0]) << "without a chain the nearest piece";
    Tap(Key::Left);
    EXPECT_EQ(cursor().piece().get(), reds[0]);

    // Enter holds a chain as Space does. It is not lifted here, so the chain is still open when
    // its length is read.
    Press(Key::Enter);
    Tap(Key::Right);
    EXPECT_EQ(ChainLength(), 2u);
    EXPECT_EQ(cursor().piece().get(), reds[1]) << "with one, the nearest piece that joins it";
}

TEST_F(KeyPlay, EscDropsAHeldChainWithoutAMoveThenPauses) {
    const auto row = RowOfFiveAndABlue();
    cursor().PlaceOn(*row[0]);
    Press(Key::Space);
    for (int i = 1; i < 5; ++i) Tap(Key::Right);
    ASSERT_EQ(ChainLength(), 5u);

    Tap(Key::Escape);
    EXPECT_EQ(ChainLength(), 0u);
    EXPECT_FALSE(app().paused()) << "the first Esc only drops the chain";
    EXPECT_FALSE(board()._explosionSphere->activeSelf());
    for (Bubble* p : row) EXPECT_FALSE(p->outline->enabled()) << "no piece stays lit";
    // Space was down all through the Esc. Lifting it now must not play the dropped chain, and the
    // half second lets a late move show itself.
    Lift(Key::Space);
    RunFor(0.5);
    EXPECT_EQ(board().movesLeft(), 20) << "a dropped chain is no move";
    EXPECT_EQ(board().collected()[kRed], 0);

    Tap(Key::Escape);
    EXPECT_TRUE(app().paused());
}

TEST_F(KeyPlay, AClickHidesTheCursorAndLetsGoOfAChainHeldByKeys) {
    const auto row = RowOfFiveAndABlue();
    cursor().PlaceOn(*row[0]);
    Press(Key::Space);
    Tap(Key::Right);
    ASSERT_EQ(ChainLength(), 2u);
    app().input().SetPointer({5, 5}, true);
    Frames(1);
    app().input().SetPointer({5, 5}, false);
    Frames(1);
    EXPECT_FALSE(cursor().marker->activeInHierarchy());
    EXPECT_FALSE(cursor().holding());
    for (Bubble* p : row) EXPECT_FALSE(p->outline->enabled()) << "no piece stays lit";
    // Space is still down after the click took the board back, so this late lift must not play the
    // two chained reds.
    Lift(Key::Space);
    RunFor(0.5);
    EXPECT_EQ(board().movesLeft(), 20);
}

// The hint under the board names what the player plays with: the keys while the cursor shows, the drag
// once a touch or a click takes the board back.
TEST_F(KeyPlay, TheHintUnderTheBoardNamesTheKeysWhileTheCursorShows) {
    engine::Node& hud = *GameShell::Instance()->levelViews.front();
    const engine::Text& hint = *hud.FindChild("Hint")->GetComponent<engine::Text>();
    const auto click = [&] {
        app().input().SetPointer({5, 5}, true);
        Frames(1);
        app().input().SetPointer({5, 5}, false);
        Frames(1);
    };
    // The steps run in order on one board, each from the state the last one left: the chain key
    // proves something only because the click before it hid the cursor.
    const struct {
        const char* step;
        std::function<void()> act;
        const char* wording;
    } steps[] = {
        {"at the start", [] {}, ScreenTexts::kDragHint},
        {"after an arrow", [&] { Tap(Key::Right); }, ScreenTexts::kKeysHint},
        {"after a click", click, ScreenTexts::kDragHint},
        {"after the chain key", [&] { Tap(Key::Space); }, ScreenTexts::kKeysHint},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(hint.text, s.wording) << s.step;
    }
}

// When a player takes the pieces for at rest, on views laid out by hand frame by frame.
#include "autoplay/PileWatch.h"

#include "autoplay/BoardView.h"
#include "support/TestApp.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Pile {
    TestApp app;
    std::vector<engine::Node*> nodes;

    explicit Pile(int n) {
        for (int i = 0; i < n; ++i) nodes.push_back(&app.Root("piece" + std::to_string(i)));
    }

    // The pieces in the given order, each at its own place moved by `shift` pixels.
    BoardView View(const std::vector<int>& order, float shift = 0) const {
        BoardView view;
        view.boardShown = true;
        for (int i : order) {
            BoardView::Piece p;
            p.node = engine::Ref<engine::Node>(*nodes[i]);
            p.screen = {100.0f * static_cast<float>(i) + shift, 50};
            p.diameter = 50;
            view.pieces.push_back(p);
        }
        return view;
    }
};

// The frame, counted from 1, that the watch first says the board is at rest; 0 when never.
int FirstSettled(PileWatch& watch, int frames, const std::function<BoardView(int frame)>& view) {
    for (int frame = 1; frame <= frames; ++frame)
        if (watch.Settled(view(frame))) return frame;
    return 0;
}

} // namespace

TEST(PileWatch, ABoardStillForAGlanceIsAtRestWhateverOrderThePiecesAreListedIn) {
    Pile pile(4);
    const int glance = PileWatch::kSettleFrames + 1; // the first frame only takes the places
    struct Case {
        const char* what;
        std::function<BoardView(int)> view;
        int settledAt;
    };
    const std::vector<Case> cases = {
        {"still",
         [&](int) {
             return pile.View({0, 1, 2, 3});
         },
         glance},
        {"listed in a new order every frame",
         [&](int f) {
             return f % 2 ? pile.View({0, 1, 2, 3}) : pile.View({3, 1, 0, 2});
         },
         glance},
        {"drifting under half a pixel in all",
         [&](int f) {
             return pile.View({0, 1, 2, 3}, 0.02f * f);
         },
         glance},
        {"moving a pixel a frame, until at rest after a while",
         [&](int f) {
             return pile.View({0, 1, 2, 3}, static_cast<float>(f));
         },
         PileWatch::kMostFramesToWatch},
        {"a piece gone after five frames",
         [&](int f) {
             return f <= 5 ? pile.View({0, 1, 2, 3}) : pile.View({0, 1, 3});
         },
         5 + glance},
        {"a piece swapped for another after five frames",
         [&](int f) {
             return f <= 5 ? pile.View({0, 1, 2}) : pile.View({0, 1, 3});
         },
         5 + glance},
    };
    for (const Case& c : cases) {
        PileWatch watch;
        EXPECT_EQ(FirstSettled(watch, 400, c.view), c.settledAt) << c.what;
    }
}

TEST(PileWatch, AfterTheBoardIsSeenAtRestTheWatchStartsOver) {
    Pile pile(3);
    PileWatch watch;
    const auto still = [&](int) { return pile.View({0, 1, 2}); };
    EXPECT_EQ(FirstSettled(watch, 100, still), PileWatch::kSettleFrames + 1);
    EXPECT_EQ(FirstSettled(watch, 100, still), PileWatch::kSettleFrames);
    watch.Restart();
    EXPECT_EQ(FirstSettled(watch, 100, still), PileWatch::kSettleFrames);
}

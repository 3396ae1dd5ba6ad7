/*
 * Checks when coroutine tasks run, relative to the frames that drive them. A task runs inside its
 * start call up to its first wait; from then on the scheduler resumes it during a frame, once the
 * time, frame, other task or tween it waits for is due. The tests log events and frame numbers
 * from inside the tasks and compare them with the frames they have run.
 */
#include "platform/Clock.h"
#include "platform/TaskScheduler.h"
#include "platform/Tweens.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Recorder : engine::Component {
    std::vector<std::string> events;
    // Stays -1 until a wait has ended, which lets a test tell "not yet resumed" from any real
    // frame number.
    int64_t resumedFrame = -1;

    engine::FrameTask WaitSeconds(float seconds) {
        events.push_back("begin");
        co_await engine::WaitForSeconds{seconds};
        resumedFrame = app().clock().frameCount();
        events.push_back("end");
    }
    // With n of 0 nothing is awaited, so the task is finished before its start call returns.
    engine::FrameTask Frames(int n) {
        for (int i = 0; i < n; ++i) co_await engine::WaitForNextFrame{};
        events.push_back("frames done");
    }
    // Starts the inner task first and then waits on its handle, which may already be done by that
    // time.
    engine::FrameTask Outer(int n) {
        const engine::TaskHandle frames = StartTask(Frames(n));
        co_await frames;
        resumedFrame = app().clock().frameCount();
        events.push_back("outer done");
    }
};

} // namespace

TEST(FrameTask, FirstStepRunsInsideTheStartCall) {
    TestApp t;
    auto& r = t.Root("n").AddComponent<Recorder>();
    r.StartTask(r.WaitSeconds(1));
    EXPECT_EQ(r.events, std::vector<std::string>{"begin"});
}

TEST(FrameTask, SecondsWaitResumesInTheFirstFramePastTheTime) {
    TestApp t;
    auto& r = t.Root("n").AddComponent<Recorder>();
    t.Frames(1);
    const int64_t started = t.app().clock().frameCount();
    r.StartTask(r.WaitSeconds(0.1f));
    t.Frames(5);
    EXPECT_EQ(r.resumedFrame, -1) << "5 frames at 60 Hz are 0.083 s";
    t.Frames(1);
    // Six frames of 1/60 s make up the 0.1 s.
    EXPECT_EQ(r.resumedFrame, started + 6);
}

TEST(FrameTask, WaitingOnAnotherTaskResumesInTheFrameItEnds) {
    TestApp t;
    auto& r = t.Root("n").AddComponent<Recorder>();
    t.Frames(1);
    const int64_t started = t.app().clock().frameCount();
    r.StartTask(r.Outer(3));
    t.Frames(3);
    EXPECT_EQ(r.events, (std::vector<std::string>{"frames done", "outer done"}));
    // The third frame ends the inner task and resumes the outer one as well; a resume put off to
    // the next frame would give started + 4.
    EXPECT_EQ(r.resumedFrame, started + 3);
}

TEST(FrameTask, ATaskThatEndsAtOnceDoesNotMakeItsWaiterWait) {
    TestApp t;
    auto& r = t.Root("n").AddComponent<Recorder>();
    r.StartTask(r.Outer(0));
    EXPECT_EQ(r.events, (std::vector<std::string>{"frames done", "outer done"}));
}

TEST(FrameTask, EndsWithItsComponent) {
    TestApp t;
    auto& node = t.Root("n");
    auto& r = node.AddComponent<Recorder>();
    auto handle = r.StartTask(r.WaitSeconds(0.05f));
    node.Destroy();
    // Ten frames are well past the 0.05 s, so a surviving task would have resumed. From here on
    // only the handle and the scheduler are examined, because r refers to a component of the
    // destroyed node.
    t.Frames(10);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(t.app().tasks().count(), 0u);
}

TEST(FrameTask, WaitsForATweenToComplete) {
    TestApp t;
    auto& node = t.Root("n");
    struct Waiter : engine::Component {
        bool done = false;
        engine::FrameTask Run() {
            const engine::WaitForTween grown{
                engine::Ref<engine::Tween>(engine::tween::Scale(node(), engine::Vec3{2, 2, 2}, 0.25f))};
            co_await grown;
            done = true;
        }
    };
    auto& w = node.AddComponent<Waiter>();
    w.StartTask(w.Run());
    // The tween takes 0.25 s, so the check at 0.2 s falls before its end and the one at 0.3 s
    // after it.
    t.RunFor(0.2);
    EXPECT_FALSE(w.done);
    t.RunFor(0.1);
    EXPECT_TRUE(w.done);
    EXPECT_FLOAT_EQ(node.localScale().x, 2.0f);
}

// The waits are measured on the clock of the scheduler that runs them, whatever other clock is
// running: here the application's stands still at its start while the scheduler's is far ahead.
TEST(FrameTask, WaitsAreMeasuredOnTheSchedulersOwnClock) {
    TestApp t;
    auto& r = t.Root("n").AddComponent<Recorder>();
    engine::Clock clock;
    // Puts this clock 600 steps ahead. The application runs no frame in this test, so its own
    // clock does not move.
    for (int i = 0; i < 600; ++i) clock.Advance(engine::Clock::kFixedStep);
    engine::TaskScheduler scheduler(clock);
    scheduler.Start(r.WaitSeconds(0.5f), r);
    scheduler.Start(r.Frames(2), r);
    std::vector<int> frames;
    for (int i = 1; i <= 40 && r.events.size() < 3; ++i) {
        // The clock moves before the tasks run, so pass i sees the time of i steps since the
        // start.
        clock.Advance(engine::Clock::kFixedStep);
        scheduler.RunFrame();
        // "begin" was logged by the start call, before the loop, hence the + 1. At i = 2 there are
        // 2 events against 0 + 1, so 2 is noted; at i = 30, after 0.5 s, 3 against 1 + 1.
        if (r.events.size() > frames.size() + 1) frames.push_back(i);
    }
    EXPECT_EQ(r.events, (std::vector<std::string>{"begin", "frames done", "end"}));
    EXPECT_EQ(frames, (std::vector<int>{2, 30}));
}

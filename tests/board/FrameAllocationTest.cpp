#include "board/BoardScenario.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Counts operator new across this test program, so that a test can see what frames allocate. The
// count is exact: a headless run on the fixed clock repeats the same frames every time.
namespace {
std::atomic<long> g_news{0};
} // namespace

void* operator new(std::size_t size) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The library's temporary buffers come through the nothrow form; it must share this heap too, or a
// sanitizer sees its blocks freed by a delete that is not the allocator's own.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_news.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

class FrameAllocation : public BoardScenario {
protected:
    // Allocations made by `frames` bare frames, with `before` run ahead of each.
    long AllocationsDuring(int frames, const std::function<void(int)>& before) {
        const long start = g_news.load();
        for (int i = 0; i < frames; ++i) {
            before(i);
            app().RunFrame();
        }
        return g_news.load() - start;
    }
};

TEST_F(FrameAllocation, RestingAndDraggingFramesAllocateNothing) {
    SetUpLevels({PlayLevel({Goal("PieceCircle", 10, 0), Goal("PieceSquare", 10, 1)})});
    DismissTap();
    // Settled, with the once-a-second valid-move check already run.
    RunFor(6.0);
    // Three seconds, so the valid-move check runs three times among them.
    EXPECT_EQ(AllocationsDuring(180, [](int) {}), 0) << "resting";

    Bubble* piece = pieces().front();
    Hold({piece});
    Frames(5);
    const engine::Vec3 at = ScreenOf(*piece);
    const auto wiggle = [&](int i) {
        app().input().SetPointer({at.x + static_cast<float>(i % 3), at.y}, true);
    };
    EXPECT_EQ(AllocationsDuring(120, wiggle), 0) << "dragging over the first piece of a chain";
    EXPECT_EQ(board().chain().size(), 1u) << "still dragging";
}

// The command box used again and again, its line kept and growing as Enter leaves it: what
// the window keeps of each run (the pictures of its texts, their wrapped lines) must stay
// bounded, so the heap does not grow faster with every run. The figures are printed; the
// heap is compared where the allocator tells it (not under the sanitizers).
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <string>

#include "main_window_fixture.h"
#include "platform/draw2d/font.h"
#include "platform/text/text.h"
#include "platform/ui/events.h"
#include "platform/ui/keys.h"
#include "platform/ui/window.h"

namespace kz::test {
namespace {

constexpr int kRuns = 96;

// The heap in use, 0 where the allocator does not say.
size_t HeapInUse() {
    malloc_trim(0);
    return mallinfo2().uordblks;
}

class CommandBoxProbe : public MainWindowTest {};

TEST_F(CommandBoxProbe, RunsOfAGrowingLineKeepTheHeapBounded) {
    form_->Show();
    GameLevel = 1;  // a game runs
    Click("PbkUp");
    Key(vk::kHome);
    Control& box = Get("GmCmd");
    ASSERT_TRUE(box.HasFocus());
    size_t heap_at_half = 0;
    for (int run = 1; run <= kRuns; ++run) {
        // A line of its own each time, so no earlier picture serves it.
        TypeText(*form_, "第" + std::to_string(run) + "句：你好江湖朋友。");
        Key(vk::kReturn);
        ASSERT_TRUE(Get("Pspt").Visible);
        // What the run changed on the window, painted as the player sees it.
        CaptureControl(box);
        CaptureControl(Get("Pspt"));
        EXPECT_LE(RenderedTextBytes(), kRenderedTextBytes);
        if (run == kRuns / 2) heap_at_half = HeapInUse();
        if (run % 16 == 0) {
            std::printf("run %d: line of %d characters, %zu bytes of text pictures, heap %zu\n",
                        run, Len(box.Text), RenderedTextBytes(), HeapInUse());
        }
    }
    EXPECT_GT(Len(box.Text), 1000);  // the line grew as Enter left it
    // Without a bound on what is kept per run the second half alone adds some 8 MB, more
    // with every run; with it, less than the pictures' budget.
    const size_t heap_at_end = HeapInUse();
    if (heap_at_half != 0) {
        EXPECT_LT(heap_at_end, heap_at_half + kRenderedTextBytes);
    }
}

}  // namespace
}  // namespace kz::test

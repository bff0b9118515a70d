/*
 * Keeps the preview's scroll bars and wheel as plain state in logical units. Recompute sets each
 * range to paper plus desk, sets each page to the client size and resets the positions. Every
 * request then goes through Scroll, which steps, clamps and decides when the background is erased
 * again. Wheel turns gathered deltas into vertical line steps.
 */
#include "PreviewScroll.h"

#include <algorithm>
#include <cstdint>

// A negative page counts as 0. For example, maximum 3070 with page 1000 gives 2070, and a page
// over the maximum gives 0.
int ScrollBarState::LastPosition() const { return std::max(0, maximum - std::max(page, 0)); }

void PreviewScroller::Recompute(int paperWidth, int paperHeight, int clientWidth, int clientHeight)
{
    vertical_ = {paperHeight + kDesk, std::max(clientHeight, 0), 0};
    horizontal_ = {paperWidth + kDesk, std::max(clientWidth, 0), 0};
}

ScrollOutcome PreviewScroller::ScrollVertical(ScrollRequest request, int trackPosition)
{
    return Scroll(vertical_, true, request, trackPosition);
}

ScrollOutcome PreviewScroller::ScrollHorizontal(ScrollRequest request, int trackPosition)
{
    return Scroll(horizontal_, false, request, trackPosition);
}

ScrollOutcome PreviewScroller::Scroll(ScrollBarState& bar, bool vertical, ScrollRequest request, int trackPosition)
{
    // 64-bit: a page step on a huge view must not wrap around.
    int64_t position = bar.position;
    switch (request) {
    case ScrollRequest::LineBack: position -= kLineStep; break;
    case ScrollRequest::LineForward: position += kLineStep; break;
    case ScrollRequest::PageBack: position -= bar.page; break;
    case ScrollRequest::PageForward: position += bar.page; break;
    case ScrollRequest::Track:
        position = trackPosition;
        erase_ = false;
        break;
    // On the horizontal bar, top and bottom leave the position unchanged, though it is still
    // clamped below.
    case ScrollRequest::ToStart:
        if (vertical)
            position = 0;
        break;
    case ScrollRequest::ToEnd:
        if (vertical)
            position = bar.maximum;
        break;
    case ScrollRequest::ThumbPosition:
    case ScrollRequest::EndScroll: break;
    }
    const int old = bar.position;
    bar.position = int(std::clamp<int64_t>(position, 0, bar.LastPosition()));
    ScrollOutcome outcome;
    outcome.moved = bar.position != old;
    // For example, with maximum 3070 and page 1000, positions 0 and 2070 are ends, so reaching
    // either turns the erase flag back on.
    const bool atAnEnd = bar.position == 0 || int64_t(bar.position) + bar.page >= bar.maximum;
    if (request == ScrollRequest::EndScroll || atAnEnd) {
        erase_ = true;
        outcome.eraseAgain = true;
    }
    return outcome;
}

int PreviewScroller::Wheel(int delta)
{
    // Only the low 16 bits of delta count, read as signed.
    wheelAccumulator_ += int(int16_t(delta));
    int lines = 0;
    // Forward deltas scroll up. A delta of 90 scrolls one line and keeps 30 for the next turn.
    while (wheelAccumulator_ >= kWheelThreshold) {
        ScrollVertical(ScrollRequest::LineBack);
        wheelAccumulator_ -= kWheelThreshold;
        ++lines;
    }
    while (wheelAccumulator_ <= -kWheelThreshold) {
        ScrollVertical(ScrollRequest::LineForward);
        wheelAccumulator_ += kWheelThreshold;
        --lines;
    }
    return lines;
}

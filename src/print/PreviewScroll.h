#pragma once

// The preview's two scroll bars and its wheel, in the view's logical units (0.1 mm of
// paper). Kept apart from the widgets so that the stepping, clamping and erase rules can
// be checked without a window; the view mirrors the state into its scroll bars.
enum class ScrollRequest {
    LineBack,    // up or left
    LineForward, // down or right
    PageBack,
    PageForward,
    Track,         // the thumb being dragged
    ThumbPosition, // the thumb let go
    ToStart,       // top (vertical only)
    ToEnd,         // bottom (vertical only)
    EndScroll,
};

struct ScrollBarState {
    int maximum = 0; // range 0..maximum: the paper and its desk measure `maximum` units
    int page = 0;
    int position = 0;
    // The furthest position: the page then ends where the desk ends.
    int LastPosition() const;
    // A bar whose page shows the whole paper and desk is not shown: a fitted page must not
    // get a scroll bar that moves it by a rounding's worth.
    bool Visible() const { return page < maximum; }
};

// What a scroll request asks of the view.
struct ScrollOutcome {
    bool moved = false;      // repaint the whole view
    bool eraseAgain = false; // the erase flag came back on: repaint once more, erased
};

class PreviewScroller {
public:
    static constexpr int kLineStep = 15; // 1.5 mm of paper at any zoom
    static constexpr int kDesk = 100;    // 5 mm of desk on both sides of the paper
    static constexpr int kWheelThreshold = 60;

    // New ranges and pages for the paper and the client area (both logical units); both
    // positions go back to 0.
    void Recompute(int paperWidth, int paperHeight, int clientWidth, int clientHeight);

    const ScrollBarState& Vertical() const { return vertical_; }
    const ScrollBarState& Horizontal() const { return horizontal_; }
    // Whether the background is erased before a paint: off while the thumb is dragged
    // through the middle of the range.
    bool EraseFlag() const { return erase_; }
    void SetEraseFlag(bool erase) { erase_ = erase; }

    // trackPosition is read only for Track. Top and bottom act on the vertical bar only.
    ScrollOutcome ScrollVertical(ScrollRequest request, int trackPosition = 0);
    ScrollOutcome ScrollHorizontal(ScrollRequest request, int trackPosition = 0);

    // A wheel turn by a signed delta (120 a notch, forward positive): one line up for each
    // 60 gathered forward, one line down for each 60 gathered backward. Answers how many
    // lines it scrolled, forward counted positive.
    int Wheel(int delta);

private:
    ScrollOutcome Scroll(ScrollBarState& bar, bool vertical, ScrollRequest request, int trackPosition);

    ScrollBarState vertical_;
    ScrollBarState horizontal_;
    bool erase_ = true;
    int wheelAccumulator_ = 0;
};

/*
 * Scrolls by whole rows: the list element is lifted so that row first_ sits where row 0 was
 * placed, and rows outside the window are switched off. Scroll calls change first_ and end in
 * Refresh, which derives offset, row visibility and controls from it. Awake has to record home_
 * first, because each refresh positions from it and so shifts never add up.
 */
#include "platform/engine/ScrollList.h"

#include "platform/engine/Element.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float Slack = 0.5f; // rows placed by float arithmetic land a hair off their slot

float top(const Element& row) { return row.localPosition.y + row.size.height / 2; }
float bottom(const Element& row) { return row.localPosition.y - row.size.height / 2; }

} // namespace

void ScrollList::Awake() { home_ = element().localPosition; }

int ScrollList::lastFirst() const {
    const Element& list = element();
    const int count = list.childCount();
    if (count == 0) return 0;
    const float lowest = bottom(*list.child(count - 1));
    // Grows the last window upwards while it fits: with four touching rows 10 high and a viewport
    // of 25, rows 2 and 3 span 20, row 1 would make 30, so the result is 2.
    int first = count - 1;
    while (first > 0 && top(*list.child(first - 1)) - lowest <= viewportHeight + Slack) --first;
    return first;
}

bool ScrollList::canScrollDown() const { return first_ < lastFirst(); }

void ScrollList::ScrollBy(int rows) {
    first_ = std::clamp(first_ + rows, 0, lastFirst());
    Refresh();
}

// shown_ is 0 until a refresh has shown rows; a page then still moves by one row.
void ScrollList::ScrollByPage(int pages) { ScrollBy(pages * std::max(1, shown_)); }

void ScrollList::Refresh() {
    Element& list = element();
    const int count = list.childCount();
    if (count > 0) first_ = std::clamp(first_, 0, lastFirst());
    const float windowTop = count > 0 ? top(*list.child(0)) : 0;
    const float offset = count > 0 ? windowTop - top(*list.child(first_)) : 0;
    list.localPosition = {home_.x, home_.y + offset, home_.z};
    shown_ = 0;
    for (int i = 0; i < count; ++i) {
        Element* row = list.child(i);
        // The window's first row shows even when taller than the window: it could never show else.
        const bool inside = i == first_ || (i > first_ && bottom(*row) + offset >= windowTop - viewportHeight - Slack);
        if (row->activeSelf() != inside) row->SetActive(inside);
        shown_ += inside ? 1 : 0;
    }
    if (upControl && upControl->activeSelf() != canScrollUp()) upControl->SetActive(canScrollUp());
    if (downControl && downControl->activeSelf() != canScrollDown()) downControl->SetActive(canScrollDown());
    if (emptyNote && emptyNote->activeSelf() != (count == 0)) emptyNote->SetActive(count == 0);
}

} // namespace engine

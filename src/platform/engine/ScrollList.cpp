#include "platform/engine/ScrollList.h"

#include "platform/engine/Element.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float Slack = 0.5f; // rows placed by float arithmetic land a hair off their slot
}

void ScrollList::Awake() { home_ = element().localPosition; }

int ScrollList::lastFirst() const {
    const Element& list = element();
    const int count = list.childCount();
    if (count == 0) return 0;
    const float lowest = list.child(count - 1)->localPosition.y;
    int first = count - 1;
    while (first > 0 && list.child(first - 1)->localPosition.y - lowest <= viewportHeight + Slack) --first;
    return first;
}

bool ScrollList::canScrollDown() const { return first_ < lastFirst(); }

void ScrollList::ScrollBy(int rows) {
    first_ = std::clamp(first_ + rows, 0, lastFirst());
    Refresh();
}

void ScrollList::ScrollByPage(int pages) { ScrollBy(pages * std::max(1, shown_)); }

void ScrollList::Refresh() {
    Element& list = element();
    const int count = list.childCount();
    if (count > 0) first_ = std::clamp(first_, 0, lastFirst());
    const float offset = count > 0 ? -list.child(first_)->localPosition.y : 0;
    list.localPosition = {home_.x, home_.y + offset, home_.z};
    shown_ = 0;
    for (int i = 0; i < count; ++i) {
        Element* row = list.child(i);
        const float y = row->localPosition.y + offset;
        const bool inside = i >= first_ && y >= -viewportHeight - Slack;
        if (row->activeSelf() != inside) row->SetActive(inside);
        shown_ += inside ? 1 : 0;
    }
    if (upControl && upControl->activeSelf() != canScrollUp()) upControl->SetActive(canScrollUp());
    if (downControl && downControl->activeSelf() != canScrollDown()) downControl->SetActive(canScrollDown());
}

} // namespace engine

#pragma once
// A list longer than the space its panel gives it: the rows stay where their owner placed them,
// top to bottom, and the list shows one window of them at a time, moved up so the first row
// shown takes the first row's place, hiding every row outside the window. Scrolling goes by whole
// rows, so a row is never cut in half and no renderer needs clipping; the panel offers controls
// that call ScrollBy. The list owns its rows' active switch.
#include "platform/engine/Component.h"
#include "platform/engine/Vec3.h"

namespace engine {

class ScrollList : public Component {
public:
    float viewportHeight = 0;       // from the first row's top edge down to the lowest bottom edge shown
    Element* upControl = nullptr;   // shown only while there are rows above the window
    Element* downControl = nullptr; // and below it
    Element* emptyNote = nullptr;   // shown only while the list has no rows: what its emptiness means

    void ScrollBy(int rows);        // clamped to the first and the last window
    void ScrollByPage(int pages);
    void ScrollToTop() { ScrollBy(-first_); }
    void Refresh();                 // lays the rows out now (an owner that just filled the list calls it)

    int firstShown() const { return first_; }
    int shownCount() const { return shown_; }
    bool canScrollUp() const { return first_ > 0; }
    bool canScrollDown() const;

    void Awake() override;
    void Update() override { Refresh(); }

private:
    int lastFirst() const;          // the first row of the last window

    Vec3 home_{};
    int first_ = 0; // kept while the list is refilled, so a refresh stays on the page shown
    int shown_ = 0;
};

} // namespace engine

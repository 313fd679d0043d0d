#include "EngineFixture.h"

#include "platform/engine/ScrollList.h"

#include <string>
#include <vector>

using namespace engine;
using enginetest::EngineTest;

namespace {

// A list at y = 100 holding `rows` rows 40 high and 50 apart, with room for four of them.
struct Fixture {
    // These pointers keep the three elements alive for the test; the scroll component belongs to
    // the list element and is valid as long as that is.
    std::shared_ptr<Element> list, up, down;
    ScrollList* scroll = nullptr;
};

void addRow(Engine& engine, Element& list, int i) {
    auto row = engine.CreateElement("row" + std::to_string(i), &list);
    row->localPosition = {0, -50.0f * i, 0};
    row->size = {300, 40};
}

Fixture makeList(Engine& engine, int rows) {
    Fixture f;
    f.list = engine.CreateElement("list");
    f.list->localPosition = {10, 100, 0};
    for (int i = 0; i < rows; ++i) addRow(engine, *f.list, i);
    f.up = engine.CreateElement("up");
    f.down = engine.CreateElement("down");
    f.scroll = &f.list->AddComponent<ScrollList>();
    // Four rows fill this exactly: three steps of 50 plus a last row of 40 make 190. A fifth would
    // need 240.
    f.scroll->viewportHeight = 190;
    f.scroll->upControl = f.up.get();
    f.scroll->downControl = f.down.get();
    // Called last, since it needs the rows, the height and both controls in place.
    f.scroll->Refresh();
    return f;
}

std::vector<int> shown(const Element& list) {
    std::vector<int> out;
    for (int i = 0; i < list.childCount(); ++i)
        if (list.child(i)->activeSelf()) out.push_back(i);
    return out;
}

} // namespace

TEST_F(EngineTest, AScrollListShowsOneWindowOfWholeRowsAndPagesToTheLastFullWindow) {
    auto f = makeList(engine, 10);
    EXPECT_EQ(shown(*f.list), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(f.up->activeSelf());
    EXPECT_TRUE(f.down->activeSelf());

    f.scroll->ScrollByPage(1);
    EXPECT_EQ(shown(*f.list), (std::vector<int>{4, 5, 6, 7}));
    // The window starts at row 4, which lies 4 x 50 = 200 below row 0, so the list moves up by
    // 200.
    EXPECT_FLOAT_EQ(f.list->localPosition.y, 100 + 200) << "the first row shown sits where row 0 sat";
    EXPECT_FLOAT_EQ(f.list->localPosition.x, 10);
    EXPECT_TRUE(f.up->activeSelf());

    // A full page on would start at row 8. The start is held at 10 - 4 = 6 so that four rows
    // remain in view, and the down control goes because nothing follows.
    f.scroll->ScrollByPage(1);
    EXPECT_EQ(shown(*f.list), (std::vector<int>{6, 7, 8, 9})) << "the last window is full, not a lone row";
    EXPECT_FALSE(f.down->activeSelf());

    // Far more rows than there are above; the start stops at row 0 and the list returns to its
    // first position.
    f.scroll->ScrollBy(-100);
    EXPECT_EQ(shown(*f.list), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(f.list->localPosition.y, 100);
}

TEST_F(EngineTest, AShortListShowsEveryRowWithoutControlsAndARefillKeepsThePage) {
    auto few = makeList(engine, 3);
    EXPECT_EQ(shown(*few.list), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(few.up->activeSelf());
    EXPECT_FALSE(few.down->activeSelf());

    auto f = makeList(engine, 10);
    f.scroll->ScrollBy(3);
    while (f.list->childCount() > 0) f.list->childPtr(0)->SetParent(nullptr);
    // The window start of 3 has to survive this frame, although no row exists for it to point at.
    engine.Tick(); // a frame with the list empty, as while a refresh waits for its answer
    for (int i = 0; i < 10; ++i) addRow(engine, *f.list, i);
    f.scroll->Refresh();
    EXPECT_EQ(shown(*f.list), (std::vector<int>{3, 4, 5, 6}));
    // Child 0 is taken seven times because the rest move up after each removal. The three rows
    // left all fit, so the window goes back to row 0.
    for (int i = 0; i < 7; ++i) f.list->childPtr(0)->SetParent(nullptr);
    f.scroll->Refresh();
    EXPECT_EQ(shown(*f.list), (std::vector<int>{0, 1, 2})) << "fewer rows pull the window back";
}

TEST_F(EngineTest, ARowThatWouldRunPastTheWindowWaitsForTheNextPage) {
    auto f = makeList(engine, 0);
    float y = 0;
    for (float height : {40.0f, 300.0f, 40.0f}) { // a message of many lines in the middle
        auto row = make("row", f.list.get());
        row->size = {300, height};
        // The position is the middle of the row, while y runs along its top edge. The middles are
        // -20, -190 and -360, with no gaps between rows.
        row->localPosition = {0, y - height / 2, 0};
        y -= height;
    }
    f.scroll->Refresh();
    // Rows 0 and 1 together need 340, more than the 190 available, so row 1 is held back whole and
    // not shown cut off.
    EXPECT_EQ(shown(*f.list), (std::vector<int>{0}));
    f.scroll->ScrollByPage(1);
    EXPECT_EQ(shown(*f.list), (std::vector<int>{1})) << "taller than the window, it still shows, alone";
    f.scroll->ScrollByPage(1);
    EXPECT_EQ(shown(*f.list), (std::vector<int>{2}));
}

TEST_F(EngineTest, AListSaysWhatItsEmptinessMeansOnlyWhileItHasNoRows) {
    auto f = makeList(engine, 0);
    auto note = engine.CreateElement("note");
    f.scroll->emptyNote = note.get();
    f.scroll->Refresh();
    EXPECT_TRUE(note->activeSelf());
    addRow(engine, *f.list, 0);
    f.scroll->Refresh();
    EXPECT_FALSE(note->activeSelf()) << "a row came, the note stays";
    engine.Destroy(*f.list->child(0));
    engine.Tick(); // the emptied list refreshes itself in its Update
    engine.Tick();
    EXPECT_TRUE(note->activeSelf());
}

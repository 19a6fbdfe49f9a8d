// Scrolled lists: the horizontal-bar rule, deleting around the current
// item, the shared record, clicks and double clicks on the virtual clock,
// the incremental search, moving items, marks, and the picture.
#include "toolkit/widgets/list_internal.h"

#include "toolkit/core/colors.h"
#include "toolkit/core/object_attrs.h"
#include "toolkit/core/object_primitives.h"
#include "toolkit/widgets/edit_field.h"
#include "toolkit/widgets/form_scroll.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/scroll_bar.h"
#include "input_fixture.h"

#include <cstring>
#include <functional>

namespace {

// Each entry is one callback: 'a' for activate, 'c' for click or 's' for select, a colon, then the
// item's text.
struct Calls {
    std::vector<std::string> log; // "a:text", "c:text", "s:text"
};

// The data pointer is the fixture's Calls, registered with all three callbacks in Make.
void Record(char kind, WkListItem* item, void* data) {
    static_cast<Calls*>(data)->log.push_back(std::string(1, kind) + ":" + item->text);
}
void OnActivate(WkObject*, WkListItem* i, void* d, std::intptr_t) { Record('a', i, d); }
void OnClick(WkObject*, WkListItem* i, void* d, std::intptr_t) { Record('c', i, d); }
void OnSelect(WkObject*, WkListItem* i, void* d, std::intptr_t) { Record('s', i, d); }

// Byte order by strcmp. Installing it sorts the list, which the search and move tests depend on.
int Plain(const char* a, const char* b) { return std::strcmp(a, b); }

class ListTest : public wt::InputTest {
protected:
    // Items are added with user data 0, and all three callbacks log into calls.
    WkObject* Make(std::vector<const char*> items, int rows = 4, int columns = 12, int length = 12,
                   bool multiple = false) {
        // Lists made in one test share one window unless shell is reset first, as the focus test
        // does for each case.
        if (!shell) shell = Window();
        WkObject* l = multiple ? WkCreateMultiSelectList(shell, 0, length, rows, columns)
                               : WkCreateList(shell, 0, length, rows, columns);
        for (const char* text : items) WkListAddItem(l, text, 0);
        WkListSetActivateCallback(l, OnActivate, &calls);
        WkListSetClickCallback(l, OnClick, &calls);
        WkListSetSelectCallback(l, OnSelect, &calls);
        return l;
    }
    // Shows the window, then marks the list and every ancestor active and sensitive, so keys and
    // buttons sent to the list are handled.
    void Live() {
        Show(shell);
        for (WkObject* o = list; o; o = o->parent) o->state |= WK_STATE_ACTIVE | WK_STATE_SENSITIVE;
    }
    // Sends each key straight to the list as a key message, whatever holds the focus. The
    // modifiers go in the same message.
    void Keys(std::vector<int> keys, int modifiers = 0) {
        for (int k : keys) WkSendSimpleMessage(list, WK_MSG_KEY, 0, modifiers, k);
    }
    // The index of the current row, or -1 when there is none, as an empty list shows.
    int Current() { return WkListRecord(list)->current; }
    // Aims 3 pixels below the top of the row. With a border of 2 and rows 16 high, row 1 is
    // clicked at y = 2 + 16 + 3 = 21, at x = 10.
    void Click(int row) {
        const int y = WkObjectBorder(list) + row * WkListRecord(list)->rowHeight + 3;
        Button(list, 10, y, true);
        Button(list, 10, y, false);
    }

    WkObject* shell = nullptr;
    WkObject* list = nullptr;
    Calls calls;
};

TEST_F(ListTest, HorizontalBarOnlyWhenItemsAreWider) {
    // A horizontal bar appears only when the item length exceeds the visible columns. So 11 over
    // 10 gets a bar, but 10 over 10 and 5 over 20 do not. The vertical bar is always there.
    for (auto [length, columns, bar] : {std::tuple{10, 10, false}, {11, 10, true}, {5, 20, false}}) {
        list = Make({}, 4, columns, length);
        EXPECT_EQ(WkListGetHorizontalScrollBar(list) != nullptr, bar) << length << " " << columns;
        EXPECT_NE(WkListGetVerticalScrollBar(list), nullptr);
        EXPECT_EQ(WkFindVerticalScrollBar(list), WkListGetVerticalScrollBar(list));
        EXPECT_EQ(WkFindHorizontalScrollBar(list), WkListGetHorizontalScrollBar(list));
    }
}

TEST_F(ListTest, DeletingAroundTheCurrentItem) {
    list = Make({"a", "b", "c", "d", "e"});
    Live();
    WkObject* bar = WkListGetVerticalScrollBar(list);
    EXPECT_EQ(Current(), 0); // the first added item
    WkListSelectItem(list, 2);
    struct Case {
        int position, result, current, selects;
    };
    // With c current in a to e: deleting d leaves current at 2 with no select call. Positions 9
    // and -1 fail with -1. Deleting c itself keeps index 2, now e, and calls select once. Deleting
    // a moves current to 1, still e, and calls select again.
    for (Case c : {Case{3, 0, 2, 0}, {9, -1, 2, 0}, {-1, -1, 2, 0}, {2, 0, 2, 1}, {0, 0, 1, 1}}) {
        calls.log.clear();
        EXPECT_EQ(WkListDeleteItem(list, c.position), c.result) << c.position;
        EXPECT_EQ(Current(), c.current) << c.position;
        EXPECT_EQ(int(calls.log.size()), c.selects) << c.position;
    }
    EXPECT_EQ(WkListGetCount(list), 2); // b, e
    EXPECT_EQ(WkListGetItem(list, 2), nullptr);
    WkListDeleteItem(list, 1);
    EXPECT_EQ(Current(), 0);
    WkListDeleteItem(list, 0);
    // Deleting the last item leaves no current row.
    EXPECT_EQ(Current(), -1);
    EXPECT_EQ(WkListGetSelectedItem(list), nullptr);
    EXPECT_EQ(WkScrollBarGetMaximum(bar), 1);
    EXPECT_EQ(WkListDeleteItem(list, 0), -1);
}

TEST_F(ListTest, RecordKeepsItsTextWhenTheItemGoes) {
    list = Make({"zero", "one", "two", "three", "four"});
    // The pointer taken before the delete still reads three after the item goes and a longer item
    // is added.
    WkListItem* item = WkListGetItem(list, 3);
    WkListDeleteItem(list, 3);
    WkListAddItem(list, "a much longer text", 7);
    EXPECT_STREQ(item->text, "three");
    // The search text is the first 12 characters of the new item, the list's item length. It is
    // found at position 4, after the four remaining items, with user data 7.
    WkListItem* found = WkListFindItem(list, "a much longe");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->position, 4);
    EXPECT_EQ(found->userData, 7);
}

TEST_F(ListTest, ClicksAndDoubleClicks) {
    list = Make({"one", "two", "three"});
    Live();
    struct Case {
        int gap;
        std::vector<std::string> log;
    };
    // A second click 200 ms later is a double click, so it selects and activates. At 300 ms it is
    // a second single click.
    for (const Case& c : {Case{200, {"s:two", "c:two", "s:two", "a:two"}},
                          Case{300, {"s:two", "c:two", "s:two", "c:two"}}}) {
        calls.log.clear();
        Click(1);
        Advance(c.gap);
        Click(1);
        // The 400 ms pause keeps the next case's first click from pairing with this case's last
        // click.
        Advance(400);
        EXPECT_EQ(calls.log, c.log) << c.gap;
    }
    EXPECT_EQ(Current(), 1);
}

TEST_F(ListTest, AClickOnTheTopRowUnderATitleSelectsIt) {
    list = Make({"one", "two"});
    WkListSetTitle(list, "title");
    Live();
    // The title takes the space above the rows, so the list sits lower in the window, and row 0
    // must still be hit.
    ASSERT_GT(list->y, 0);
    Click(0);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"s:one", "c:one"}));
}

TEST_F(ListTest, IncrementalSearch) {
    list = Make({});
    WkListSetCompareFunction(list, Plain);
    // Sorted by Plain, the rows are apple, b, b-2, bat, bee, cat, since '-' sorts before 'a'.
    for (const char* t : {"cat", "bee", "b", "bat", "apple", "b-2"}) WkListAddItem(list, t, 0);
    Live();
    struct Step {
        int key, current, beeps;
    };
    // Beeps are counted from here, so beeps made earlier do not count.
    const int beeps = display->beepCount();
    int expectBeeps = 0;
    // Typing b finds row 1, and ba finds bat at row 3. Backspace goes back to b at row 1. be finds
    // bee at row 4. bez matches nothing, so it beeps once and stays at row 4.
    for (Step s : {Step{'b', 1, 0}, {'a', 3, 0}, {WK_KEY_BACKSPACE, 1, 0}, {'e', 4, 0}, {'z', 4, 1}}) {
        Keys({s.key});
        expectBeeps += s.beeps;
        EXPECT_EQ(Current(), s.current) << char(s.key);
        EXPECT_EQ(display->beepCount() - beeps, expectBeeps) << char(s.key);
    }
    // Right-aligned numbers are searched past their blanks.
    list = Make({"  1850", "  1900", "  2100"});
    Live();
    // 19 matches "  1900" past its leading blanks.
    Keys({'1', '9'});
    EXPECT_EQ(Current(), 1);
    // After Home, the 2 alone finds "  2100", so the earlier 19 no longer counts.
    Keys({WK_KEY_HOME, '2'});
    EXPECT_EQ(Current(), 2);
}

TEST_F(ListTest, NavigationKeys) {
    list = Make({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, 4);
    Live();
    WkObject* bar = WkListGetVerticalScrollBar(list);
    struct Step {
        int key, current, first;
    };
    // With four rows on show, the scroll value is the first row in view. From rows 0–3, PgDn moves
    // the view three rows, to 3–6, and makes row 3 current. End shows rows 6–9 with row 9 current.
    for (Step s : {Step{WK_KEY_UP, 0, 0}, {WK_KEY_DOWN, 1, 0}, {WK_KEY_END, 9, 6}, {WK_KEY_DOWN, 9, 6},
                   {WK_KEY_PGUP, 3, 3}, {WK_KEY_UP, 2, 2}, {WK_KEY_PGDN, 5, 5}, {WK_KEY_HOME, 0, 0},
                   {WK_KEY_PGDN, 3, 3}, {WK_KEY_DOWN, 4, 3}, {WK_KEY_DOWN, 5, 3}, {WK_KEY_DOWN, 6, 3},
                   {WK_KEY_DOWN, 7, 4}, // past the bottom row the view follows
                   {WK_KEY_END, 9, 6}, {WK_KEY_PGDN, 9, 6}, // PgDn on the last row stays there
                   // On the last page PgDn goes to the last row, from the top row on show too;
                   // on the first page PgUp goes to the first row.
                   {WK_KEY_UP, 8, 6}, {WK_KEY_PGDN, 9, 6}, {WK_KEY_UP, 8, 6}, {WK_KEY_UP, 7, 6},
                   {WK_KEY_UP, 6, 6}, {WK_KEY_PGDN, 9, 6}, {WK_KEY_PGUP, 3, 3}, {WK_KEY_DOWN, 4, 3},
                   {WK_KEY_PGUP, 0, 0}, {WK_KEY_DOWN, 1, 0}, {WK_KEY_PGUP, 0, 0}}) {
        Keys({s.key});
        // The key is printed in hex, since arrow and page keys are not printable.
        EXPECT_EQ(Current(), s.current) << std::hex << s.key;
        EXPECT_EQ(WkScrollBarGetValue(bar), s.first) << std::hex << s.key;
    }
    // Every row on show: the one page is the first and the last.
    list = Make({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}, 12);
    Live();
    // With 11 items and 12 rows there is nothing to scroll. The bar stays at 0 while PgDn and PgUp
    // jump to the last and first rows.
    for (Step s : {Step{WK_KEY_DOWN, 1, 0}, {WK_KEY_DOWN, 2, 0}, {WK_KEY_DOWN, 3, 0}, {WK_KEY_PGDN, 10, 0},
                   {WK_KEY_PGDN, 10, 0}, {WK_KEY_UP, 9, 0}, {WK_KEY_PGUP, 0, 0}, {WK_KEY_PGUP, 0, 0},
                   {WK_KEY_END, 10, 0}}) {
        Keys({s.key});
        EXPECT_EQ(Current(), s.current) << std::hex << s.key;
        EXPECT_EQ(WkScrollBarGetValue(WkListGetVerticalScrollBar(list)), s.first) << std::hex << s.key;
    }
}

TEST_F(ListTest, AltArrowsMoveItemsOnlyWithTheOption) {
    struct Case {
        bool option, sorted;
        const char* first;
        int current;
    };
    // Alt+Down moves the current item down only with the option set on an unsorted list. There a
    // drops below b and stays current at 1. Otherwise the list and the current row do not change.
    for (Case c : {Case{false, false, "a", 0}, {true, true, "a", 0}, {true, false, "b", 1}}) {
        list = Make({"a", "b", "c"});
        if (c.option) WkListSetOption(list);
        if (c.sorted) WkListSetCompareFunction(list, Plain);
        Live();
        Keys({WK_KEY_DOWN}, WK_MOD_ALT);
        EXPECT_STREQ(WkListGetItem(list, 0)->text, c.first);
        EXPECT_EQ(Current(), c.current);
    }
}

TEST_F(ListTest, MarksWithSpaceAndInsert) {
    list = Make({"a", "b", "c", "d"}, 4, 12, 12, true);
    Live();
    // Space marks a without moving. Insert marks c. The last two spaces mark d and then unmark it.
    Keys({' ', WK_KEY_DOWN, WK_KEY_DOWN, WK_KEY_INS, WK_KEY_DOWN, ' ', ' '});
    std::vector<std::string> marked, unmarked;
    // The first and next calls walk marked items in list order. The unmarked walk that follows is
    // just as separate.
    for (WkListItem* i = WkListGetFirstMarked(list); i; i = WkListGetNextMarked(list)) marked.push_back(i->text);
    for (WkListItem* i = WkListGetFirstUnmarked(list); i; i = WkListGetNextUnmarked(list))
        unmarked.push_back(i->text);
    EXPECT_EQ(marked, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(unmarked, (std::vector<std::string>{"b", "d"}));
}

TEST_F(ListTest, LinkedObjectsTakeTheTextOnActivation) {
    list = Make({"Smith, John", "Doe"});
    WkObject* label = WkCreateLabel(shell, "", 0);
    Live();
    // Offset 7 of "Smith, John" is "John". Doe is only three long, so the label gets an empty
    // text.
    const WkListLink links[] = {{label, 7}};
    WkListSetLinkedObjects(list, links, 1);
    Keys({WK_KEY_ENTER, WK_KEY_DOWN, WK_KEY_ENTER});
    char buffer[20];
    // The empty text shows that the second Enter, on Doe, overwrote the first one's John.
    EXPECT_STREQ(WkObjectGetText(label, buffer, sizeof buffer), ""); // offset past "Doe"
    Keys({WK_KEY_UP, WK_KEY_ENTER});
    EXPECT_STREQ(WkObjectGetText(label, buffer, sizeof buffer), "John");
    // Tab leaves the list for the next object of the window and comes back.
    WkObject* field = WkCreateEdit(shell, "", 5, 0);
    WkFlushEvents();
    WkObjectSetFocus(list);
    // The Tab is sent straight to the list, which hands the focus to the edit field made after it.
    Keys({WK_KEY_TAB});
    EXPECT_TRUE(field->state & WK_STATE_FOCUS);
    EXPECT_FALSE(list->state & WK_STATE_FOCUS);
}

TEST_F(ListTest, ColoursHideAndShow) {
    // Items 8 long in 5 columns give the list a horizontal bar too, and Hide and Show must take
    // both bars along.
    list = Make({"a", "b", "c"}, 4, 5, 8);
    Live();
    WkObject* bars[] = {WkListGetVerticalScrollBar(list), WkListGetHorizontalScrollBar(list)};
    // The point is near the right edge of row 0, the current row, so it shows the current row's
    // background.
    const int y = WkObjectBorder(list) + 1, x = list->width - 4;
    WkColor red = WkAllocColor(200, 0, 0), blue = WkAllocColor(0, 0, 200);
    WkListSetCurrentColors(list, red, blue);
    EXPECT_EQ(At(list, x, y), Rgb(red));
    // After the list's colours change, the current row no longer shows red. It shows the
    // background the record now holds.
    WkObjectSetColors(list, blue, red); // the current row follows the new colours
    WkFlushEvents();
    EXPECT_EQ(At(list, x, y), Rgb(WkListRecord(list)->currentBackground));
    EXPECT_NE(At(list, x, y), Rgb(red));
    WkFreeColor(red), WkFreeColor(blue);
    WkListHide(list);
    for (WkObject* o : {list, bars[0], bars[1]}) EXPECT_FALSE(o->state & WK_STATE_SHOWN);
    WkListShow(list);
    for (WkObject* o : {list, bars[0], bars[1]}) EXPECT_TRUE(o->state & WK_STATE_SHOWN);
}

// A list holding the focus always shows it: on the current row or, with
// none (empty, its selection taken away), on the first row in view. The
// frame follows the current row as it comes and goes, and leaves with the
// focus.
TEST_F(ListTest, TheFocusShowsWithOrWithoutACurrentRow) {
    const auto none = [&] { WkListSelectNone(list); };
    // Builds an action that selects a given row. The list is read when the action runs, so it is
    // the list of that case.
    const auto pick = [&](int position) { return [this, position] { WkListSelectItem(list, position); }; };
    const struct {
        int items;
        std::function<void()> before, after; // the focus comes between
        int framed;                          // the view row framed, -1 none
    } cases[] = {
        {0, {}, {}, 0},           {3, none, {}, 0},     {3, pick(2), {}, 2} /* the last row */,
        {3, none, pick(2), 2},    {3, pick(1), none, 0}, {3, {}, [&] { WkListClear(list); }, 0},
        {6, none, [&] { WkScrollBarSetValue(WkListGetVerticalScrollBar(list), 2); }, 0},
        {0, {}, [&] { WkSendSimpleMessage(list, WK_MSG_FOCUS_OUT); }, -1},
    };
    for (const auto& c : cases) {
        // Names the failing case by its index in the table.
        SCOPED_TRACE(&c - cases);
        // Each case gets a fresh window, so no list from an earlier case is left on show.
        shell = nullptr;
        list = Make(std::vector<const char*>(std::size_t(c.items), "item"));
        Live();
        if (c.before) c.before();
        WkObjectSetFocus(list);
        if (c.after) c.after();
        WkFlushEvents();
        const WkListData* d = WkListRecord(list);
        // The left border pixel one below each row's top is dark shadow on the framed row only.
        for (int row = 0, f = WkObjectBorder(list); row < d->visibleRows; ++row)
            EXPECT_EQ(At(list, f, f + row * d->rowHeight + 1) == Rgb(list->darkShadow), row == c.framed) << row;
    }
}

TEST_F(ListTest, Picture) {
    shell = Window();
    WkObject* row = WkCreateHorizontalForm(shell);
    WkObject* plain = WkCreateList(row, 0, 20, 6, 10);
    WkObject* multi = WkCreateMultiSelectList(row, 0, 8, 6, 8);
    // Every name goes into both lists, so the two lists hold the same rows.
    for (const char* t : {"Anand, Viswanathan", "Carlsen, Magnus", "Kasparov, Garry", "Karpov, Anatoly",
                          "Tal, Mikhail", "Fischer, Robert", "Spassky, Boris"})
        WkListAddItem(plain, t, 0), WkListAddItem(multi, t, 0);
    WkListSetTitle(plain, "Players");
    WkListSetEmphasis(plain, "Tal, Mikhail", 1);
    list = plain;
    // Live runs on the plain list, so the multi list's chain is made active by hand below.
    Live();
    WkListSelectItem(plain, 2);
    WkScrollBarSetValue(WkListGetHorizontalScrollBar(plain), 3);
    WkObjectSetFocus(plain);
    list = multi;
    for (WkObject* o = multi; o; o = o->parent) o->state |= WK_STATE_ACTIVE | WK_STATE_SENSITIVE;
    // Space marks row 0 and later row 2, and the last Down leaves row 3 current.
    Keys({' ', WK_KEY_DOWN, WK_KEY_DOWN, ' ', WK_KEY_DOWN});
    WkFlushEvents();
    SavePng(shell, "lists.png");
    ExpectPicture(shell, "lists.png");
    WkListData* d = WkListRecord(plain);
    // The current row's y in view is its distance from the first row shown, times the row height,
    // one pixel below the border.
    const int f = WkObjectBorder(plain), y = f + (d->current - d->firstRow) * d->rowHeight + 1;
    EXPECT_EQ(At(plain, plain->width - f - 3, y), Rgb(d->currentBackground));
    EXPECT_EQ(At(plain, f, y), Rgb(plain->darkShadow)); // the focus frame
    // At the right edge, marked rows 0 and 2 draw dark shadow, and current row 3 draws the current
    // background.
    EXPECT_EQ(At(multi, multi->width - 4, f + 1), Rgb(multi->darkShadow));       // marked
    EXPECT_EQ(At(multi, multi->width - 4, f + 3 * WkListRecord(multi)->rowHeight + 1),
              Rgb(WkListRecord(multi)->currentBackground));
    EXPECT_EQ(At(multi, multi->width - 4, f + 2 * WkListRecord(multi)->rowHeight + 1), Rgb(multi->darkShadow));
}

} // namespace

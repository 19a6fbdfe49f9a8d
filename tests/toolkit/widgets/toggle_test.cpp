/*
 * Exercises the check-box toggle and the tab toggle widgets through injected pointer and key input
 * on a shown window, checking their state, their callbacks and the pixels they draw. Every widget
 * reports through the one Record callback, which appends a (user data, state) pair to the
 * file-level calls vector. Each test compares that vector with the sequence it expects, and SetUp
 * empties it first, so only the test's own calls count. Pixel checks read the rendered window back
 * with At and compare the result with the widget's own colour fields.
 */
#include "toolkit/widgets/tab_toggle.h"

#include "toolkit/core/colors.h"
#include "toolkit/core/image.h"
#include "toolkit/core/object_attrs.h"
#include "toolkit/core/window_system.h"
#include "toolkit/widgets/push_button.h"
#include "buttons_window.h"
#include "input_fixture.h"

#include <utility>
#include <vector>

namespace {

// File-level so that the plain function callback can reach it. Each entry holds the test's integer
// data cast to a pointer, paired with the state the widget reported.
std::vector<std::pair<void*, int>> calls; // (user data, state)
// Matches the toolkit's callback signature but ignores the object, so tests tell widgets apart
// only by the user data passed in Toggle or Tab.
void Record(WkObject*, int state, void* data) { calls.emplace_back(data, state); }

class Toggles : public wt::InputTest {
protected:
    void SetUp() override {
        wt::InputTest::SetUp();
        // Emptied after the base SetUp, so every test starts from an empty call record.
        calls.clear();
        shell = Window();
    }
    // Creates a check toggle with font slot 0 and hooks Record. The data is packed into the
    // pointer through intptr_t, so D(data) gives an equal pointer for the expected pairs.
    WkObject* Toggle(WkObject* parent, const char* label, int data = 0) {
        WkObject* t = WkCreateToggle(parent, label, 0);
        WkToggleSetCallback(t, Record, reinterpret_cast<void*>(std::intptr_t(data)));
        return t;
    }
    // With page true this makes a page tab; with false it makes a tab toggle, drawn as a radio in
    // RadioRingsByFontHeight. Both kinds take their callback through WkTabToggleSetCallback.
    WkObject* Tab(WkObject* parent, const char* label, int data, bool page = true) {
        WkObject* t = page ? WkCreatePageTab(parent, label, 0) : WkCreateTabToggle(parent, label, 0);
        WkTabToggleSetCallback(t, Record, reinterpret_cast<void*>(std::intptr_t(data)));
        return t;
    }
    using Calls = std::vector<std::pair<void*, int>>;
    // Repeats the cast in Toggle and Tab, so the expected pairs compare equal to what Record
    // stored.
    static void* D(int data) { return reinterpret_cast<void*>(std::intptr_t(data)); }
    WkObject* shell = nullptr;
};

// Each step sets sensitivity and the active bit, then acts. The first five steps have both set,
// and every kind of input flips the toggle. The last four clear one of the two, and the state
// stays 1.
TEST_F(Toggles, PointerKeysAndMnemonicFlipOnlyWhenUsable) {
    WkObject* t = Toggle(shell, "&Check", 1);
    WkObject* other = WkCreateButton(shell, "Other", 0);
    Show(shell);
    enum Act { Click, RightPress, Enter, KeypadEnter, Space };
    struct Step {
        Act act;
        int sensitive, active, on;
    } steps[] = {{Click, 1, 1, 1}, {RightPress, 1, 1, 0}, {Enter, 1, 1, 1}, {Space, 1, 1, 0}, {KeypadEnter, 1, 1, 1},
                 {Click, 0, 1, 1}, {Click, 1, 0, 1},      {Enter, 1, 0, 1}, {Space, 0, 1, 1}};
    Calls expected;
    for (const Step& s : steps) {
        WkObjectSetSensitive(t, s.sensitive);
        // The active bit is written straight into state. The clearing mask is cast to 16 bits so
        // that ~ does not widen the value past the field.
        if (s.active) t->state |= WK_STATE_ACTIVE;
        else t->state &= std::uint16_t(~WK_STATE_ACTIVE);
        // Key steps need the focus on the toggle. Pointer steps go to the widget under the point,
        // so they take no focus call.
        if (s.act != Click && s.act != RightPress) WkObjectSetFocus(t);
        const int before = WkToggleGetState(t);
        int x, y;
        // Turns toggle-local (4, 4) into screen coordinates for the raw right-button injection.
        // The Button helper takes local coordinates itself.
        ScreenPoint(t, 4, 4, &x, &y);
        switch (s.act) {
        case Click: Button(t, 4, 4, true), Button(t, 4, 4, false); break;
        // Only the press is injected, with no release, and step 1 still expects the state to go
        // from 1 to 0.
        case RightPress: display->injectButton(x, y, plat::kRightButton, true), WkFlushEvents(); break;
        case Enter: Key(0x0D, 0x1C); break;
        // Sends the same codes as the Enter step, with the last argument true. The table calls
        // this step KeypadEnter.
        case KeypadEnter: testform::TypeKey(*display, 0x0D, 0x1C, 0, 0, true); break;
        case Space: testform::TypeKey(*display, 0x20, 0x39, 0, ' '); break;
        }
        // &s - steps is the step's index, printed on failure to show which row broke.
        EXPECT_EQ(WkToggleGetState(t), s.on) << int(&s - steps);
        // A callback is expected only when the state changed, so a blocked step must leave calls
        // unchanged.
        if (s.on != before) expected.emplace_back(D(1), s.on);
        EXPECT_EQ(calls, expected) << int(&s - steps);
    }
    // The mnemonic flips it from anywhere in the window.
    t->state |= WK_STATE_ACTIVE;
    WkObjectSetFocus(other);
    Key('C', 0x2E, plat::kAlt);
    EXPECT_EQ(WkToggleGetState(t), 1);
    // Alt with the mnemonic letter from "&Check" leaves the focus on the other button.
    EXPECT_TRUE(other->state & WK_STATE_FOCUS);
    // Setting the state calls also when nothing changes.
    calls.clear();
    WkToggleSetState(t, 1);
    WkToggleSetState(t, 0);
    // The first call sets 1 while the toggle is already 1, and it is still reported.
    EXPECT_EQ(calls, (Calls{{D(1), 1}, {D(1), 0}}));
    // Shadow widths: only 2..10.
    for (int w : {1, 11, 5}) WkToggleSetShadowWidth(t, w);
    EXPECT_EQ(t->shadowWidth, 5);
}

TEST_F(Toggles, IndicatorSquareByHeight) {
    WkObject* form = WkCreateVerticalForm(shell);
    struct Case {
        int height, side, lines;
    } cases[] = {{16, 10, 2}, {40, 20, 2}, {9, 3, 1}, {6, 0, 0}};
    std::vector<WkObject*> toggles;
    for (const Case& c : cases) {
        toggles.push_back(Toggle(form, "Box"));
        WkObjectSetPartHeight(toggles.back(), c.height);
    }
    Show(shell);
    // Every case is drawn and checked twice, off and then on.
    for (int on = 0; on < 2; ++on)
        for (std::size_t i = 0; i < toggles.size(); ++i) {
            WkObject* t = toggles[i];
            const Case& c = cases[i];
            ASSERT_EQ(t->height, c.height);
            WkToggleSetState(t, on);
            // The box starts 3 pixels in and is centred vertically. For height 16 and side 10, y0
            // = (16 - 10) / 2 = 3.
            const int x0 = 3, y0 = (c.height - c.side) / 2;
            const plat::Rgb light = Rgb(t->lightShadow), dark = Rgb(t->darkShadow), back = Rgb(t->background);
            // The top row in the light colour, the corner and right edge dark.
            for (int x = 0; x < c.side; ++x) EXPECT_EQ(At(t, x0 + x, y0), light) << c.height << " x " << x;
            // With side 0 the top-row loop ran no times. No box is drawn, so the whole column at
            // x0 must be background.
            if (!c.side) {
                for (int y = 0; y < c.height; ++y) EXPECT_EQ(At(t, x0, y), back) << y;
                continue;
            }
            // The box spans side + 1 pixels: its far corner is dark, and the pixel right of it is
            // not.
            EXPECT_EQ(At(t, x0 + c.side, y0 + c.side), dark);
            EXPECT_NE(At(t, x0 + c.side + 1, y0 + c.side), dark);
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(At(t, x0 + k, y0 + c.side / 2) == light, k < c.lines) << c.height << " line " << k;
            // Samples just inside the bevel lines. For height 16 that is (x0 + 3, y0 + 3).
            const plat::Rgb inside = At(t, x0 + c.lines + 1, y0 + c.lines + 1);
            // Checked only when the interior has room. Side 10 gives 10 - 2 * 3 = 4, so it is
            // checked; side 3 gives 3 - 2 * 2 = -1, so it is skipped.
            if (c.side - 2 * (c.lines + 1) > 0) {
                EXPECT_EQ(inside, on ? Rgb(t->foreground) : back) << c.height;
            }
        }
}

// a, b and c share page 0 of row. elsewhere lands on page 1, and otherForm sits directly under the
// shell. Selecting within page 0 must never switch those two off.
TEST_F(Toggles, RadioRuleWithinOnePageOfOneForm) {
    WkObject* row = WkCreateForm(shell, 2, WK_FORM_HORIZONTAL);
    WkObject* a = Tab(row, "One", 1);
    WkObject* b = Tab(row, "Two", 2);
    WkObject* c = Tab(row, "Three", 3);
    WkFormRecord(row)->currentPage = 1;
    WkObject* elsewhere = Tab(row, "Other page", 4);
    WkFormRecord(row)->currentPage = 0;
    WkObject* otherForm = Tab(shell, "Other form", 5, false);
    Show(shell);
    // Gives each group one selected tab. The calls are cleared right after, so these selections
    // are not counted.
    for (WkObject* t : {elsewhere, a, otherForm}) WkTabToggleSelect(t);
    calls.clear();
    EXPECT_EQ(WkTabToggleGetState(b), 0);
    WkTabToggleSelect(c);
    // a's off call comes before c's on call.
    EXPECT_EQ(calls, (Calls{{D(1), 0}, {D(3), 1}}));
    // Pressing the selected tab calls nothing; pressing another moves the
    // focus off the selected one, which selects it; Enter on it then nothing.
    for (WkObject* pressed : {c, a}) Button(pressed, 5, 5, true), Button(pressed, 5, 5, false);
    // The focus is now on a, already selected, so Enter adds nothing to the calls.
    Key(0x0D, 0x1C);
    EXPECT_EQ(calls, (Calls{{D(1), 0}, {D(3), 1}, {D(3), 0}, {D(1), 1}}));
    EXPECT_EQ(WkTabToggleGetState(b), 0);
    EXPECT_EQ(WkTabToggleGetState(elsewhere), 1);
    EXPECT_EQ(WkTabToggleGetState(otherForm), 1);
    // Selecting the tab that is on tells it 0 and then 1.
    calls.clear();
    // Reselecting a while it is on reports an off and then an on.
    WkTabToggleSelect(a);
    EXPECT_EQ(calls, (Calls{{D(1), 0}, {D(1), 1}}));
    // Turning b off, when it is already off, adds no call, so only a's off call is added and the
    // count stays at 3.
    WkTabToggleTurnOff(a);
    WkTabToggleTurnOff(b);
    EXPECT_EQ(calls.back(), std::make_pair(D(1), 0));
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(Toggles, FocusEntersARowAtTheSelectedTabAndArrowsSelect) {
    WkObject* before = WkCreateButton(shell, "Before", 0);
    WkObject* row = WkCreateHorizontalForm(shell);
    WkObject* tabs[3] = {Tab(row, "One", 1), Tab(row, "Two", 2), Tab(row, "Three", 3)};
    WkObject* after = WkCreateButton(shell, "After", 0);
    Show(shell);
    WkTabToggleSelect(tabs[1]);
    WkObjectSetFocus(before);
    calls.clear();
    // Tab from the button before the row lands on the selected tab, tabs[1], rather than the
    // first.
    Key(0x09, 0x0F);
    EXPECT_TRUE(tabs[1]->state & WK_STATE_FOCUS);
    // The arrow key both moves the focus to tabs[2] and selects it. The calls show tabs[1] (data
    // 2) off, then tabs[2] (data 3) on.
    Key(0x27, 0x4D);
    EXPECT_TRUE(tabs[2]->state & WK_STATE_FOCUS);
    EXPECT_EQ(calls, (Calls{{D(2), 0}, {D(3), 1}}));
    // Tab leaves the row whatever the policy.
    Key(0x09, 0x0F);
    EXPECT_TRUE(after->state & WK_STATE_FOCUS);
}

TEST_F(Toggles, RadioRingsByFontHeight) {
    std::vector<std::pair<int, WkObject*>> radios;
    for (int height : {12, 18}) {
        const WkFontSlot font = WkAddFont("Arial", height, 0, 0);
        // The geometry checks below derive from the font height, so the font must measure exactly
        // what was asked.
        ASSERT_EQ(WkFontHeight("A", font), height);
        radios.emplace_back(height, WkCreateTabToggle(shell, "Radio", font));
    }
    WkObject* button = WkCreateButton(shell, "Button", 0);
    Show(shell);
    for (auto [height, t] : radios) {
        WkTabToggleSelect(t);
        // Losing the focus draws the radio again, not a check box.
        WkObjectSetFocus(t);
        WkObjectSetFocus(button);
        // No check-box bevel corner lies at (3, 3).
        EXPECT_NE(At(t, 3, 3), Rgb(t->lightShadow));
        // For font height 12: r = 6 and cx = 9, and the top of the outer ring is sampled at cy -
        // 6.
        const int r = height / 2, cx = 3 + r, cy = t->height / 2 + 1;
        // Two rings: the inner one at radius r - 1 on the upper arc.
        EXPECT_EQ(At(t, cx, cy - r), Rgb(t->lightShadow)) << height;
        // The inner ring shows only when height > 16, so height 18 is light one pixel inside the
        // outer ring and height 12 is not.
        EXPECT_EQ(At(t, cx, cy - r + 1) == Rgb(t->lightShadow), height > 16) << height;
        EXPECT_EQ(At(t, cx, cy), Rgb(t->foreground));
        // Off again: the whole dot goes.
        WkTabToggleTurnOff(t);
        // Checks a band of height / 3 either side of the centre; for height 12, dy runs from -4 to
        // 4.
        for (int dy = -height / 3; dy <= height / 3; ++dy) EXPECT_NE(At(t, cx, cy + dy), Rgb(t->foreground)) << dy;
    }
}

// Lays out toggles in assorted states, compares the whole window with a saved picture, then checks
// chosen pixels of tabs and focus frames.
TEST_F(Toggles, Picture) {
    WkObject* boxes = WkCreateHorizontalForm(shell);
    WkObject* on = WkCreateToggle(boxes, "On", 0);
    WkCreateToggle(boxes, "O&ff", 0);
    WkObject* insensitive = WkCreateToggle(boxes, "Insensitive", 0);
    WkObjectSetSensitive(insensitive, 0);
    WkImage* image = wt::MakePicture();
    WkObject* picture = WkCreateToggleImages3(boxes, "Picture", 0, image, nullptr, nullptr);
    // The focus frame seen on a background of the toggle's own: the red
    // switch's is black outside and white inside; on a dark form a check
    // box's one line is white.
    WkObject* switches = WkCreateHorizontalForm(shell);
    WkObject* red = WkCreateToggle(switches, "Red switch", 0);
    // Made opaque and given a red colour, so the pixels at its edge can be red once the focus
    // leaves.
    WkObjectSetOpaque(red);
    WkObjectSetColors(red, WkAllocColor(255, 0, 0), WkWhiteColor());
    WkObject* dark = WkCreateHorizontalForm(switches);
    WkObjectSetBackgroundRGB(dark, 40, 40, 90);
    WkObject* onDark = WkCreateToggle(dark, "On dark", 0);
    WkObject* radios = WkCreateHorizontalForm(shell);
    const WkFontSlot small = WkAddFont("Arial", 12, 0, 0), large = WkAddFont("Arial", 18, 0, 0);
    WkObject* radio[4] = {WkCreateTabToggle(radios, "Small", small), WkCreateTabToggle(radios, "Off", small),
                          WkCreateTabToggle(radios, "Large", large), WkCreateTabToggle(radios, "Off", large)};
    WkObject* row = WkCreateHorizontalForm(shell);
    WkObject* second = nullptr;
    for (const char* label : {"&First", "Second", "Third"}) {
        WkObject* t = WkCreatePageTab(row, label, 0);
        // Keeps the first tab whose label starts with 'S', which is "Second".
        if (!second && label[0] == 'S') second = t;
    }
    Show(shell);
    WkToggleSetOn(on);
    WkToggleSetOn(picture);
    WkTabToggleSelect(radio[0]);
    WkTabToggleSelect(radio[2]);
    WkTabToggleSelect(second);
    WkObjectSetFocus(red);
    // Flushed so every state and focus change is drawn before the window is saved.
    WkFlushEvents();
    SavePng(shell, "toggles.png");
    ExpectPicture(shell, "toggles.png");
    // The selected tab's raised top and the lower unselected neighbour.
    EXPECT_EQ(At(second, second->width / 2, 1), Rgb(second->darkShadow));
    EXPECT_EQ(At(second, second->width / 2, second->height - 1), Rgb(second->background));
    WkObject* first = WkFormCurrentPage(row)->children[0];
    // The unselected first tab is drawn lower: light at y = 3 and the pressed background at y = 5.
    EXPECT_EQ(At(first, first->width / 2, 3), Rgb(first->lightShadow));
    EXPECT_EQ(At(first, first->width / 2, 5), Rgb(WkButtonRecord(first)->pressedBackground));
    // The focus gone to the check box on the dark form, the red switch's band is red again.
    WkObjectSetFocus(onDark);
    // With the focus gone, the red switch's two outer columns are red again: 0xFF0000 is (255, 0,
    // 0).
    for (int x : {0, 1}) EXPECT_EQ(At(red, x, red->height / 2), 0xFF0000u) << x;
    EXPECT_EQ(At(onDark, 0, onDark->height / 2), 0xFFFFFFu);
    // Column 1 shows the dark form through: (40, 40, 90) is 0x28, 0x28, 0x5A.
    EXPECT_EQ(At(onDark, 1, onDark->height / 2), 0x28285Au);
    WkObjectDestroy(shell);
    owned.clear();
    // The image is freed only after the shell holding the toggle made with it is destroyed.
    WkFreeImage(image);
}

} // namespace

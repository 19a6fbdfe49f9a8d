// The scrolled list's constructors and composition, class handler, drawing
// of rows, the view and its bars, and the appearance setters.
#include "toolkit/widgets/list_internal.h"

#include "toolkit/core/colors.h"
#include "toolkit/core/fonts.h"
#include "toolkit/core/grab.h"
#include "toolkit/core/inherit.h"
#include "toolkit/core/keys.h"
#include "toolkit/core/memory.h"
#include "toolkit/core/object_attrs.h"
#include "toolkit/core/object_draw.h"
#include "toolkit/core/object_layout.h"
#include "toolkit/core/object_primitives.h"
#include "toolkit/core/timeouts.h"
#include "toolkit/widgets/form.h"
#include "toolkit/widgets/focus.h"
#include "toolkit/widgets/form_attach.h"
#include "toolkit/widgets/form_pages.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/scroll_bar.h"

#include <algorithm>
#include <cstring>

namespace list {

// Every size is raised to at least 1, so zero or negative arguments give a one-row, one-column
// list of item length 1.
WkListData NewRecord(int itemLength, int rows, int columns) {
    WkListData record{};
    record.kind = WK_LIST_KIND_ITEMS;
    record.itemLength = std::max(1, itemLength);
    record.visibleRows = std::max(1, rows);
    record.visibleColumns = std::max(1, columns);
    return record;
}

// True only when both the sensitive and the active bits are set; otherwise rows are drawn greyed
// and the select and activate callbacks stay silent.
bool Live(const WkObject* l) {
    const std::uint16_t bits = WK_STATE_SENSITIVE | WK_STATE_ACTIVE;
    return (l->state & bits) == bits;
}

namespace {

// Used to pick a contrasting colour for emphasised text.
bool IsWhite(WkColor c) {
    int r, g, b;
    WkColorToRGB(c, &r, &g, &b);
    return r == 255 && g == 255 && b == 255;
}

// current is -1 when there is none; any value outside 0..count-1 counts as none.
bool HasCurrent(const WkListData* d) {
    return d->current >= 0 && d->current < d->count;
}

// The row that shows the focus: the current one or, with none (an empty
// list, or one whose selection was taken away), the first row in view,
// where the keys' next step starts, so that a list holding the focus
// always shows it.
int FocusRow(WkObject* l) {
    const WkListData* d = WkListRecord(l);
    return HasCurrent(d) ? d->current : d->firstRow;
}

// position is an index into the whole list and row its place in the view: with firstRow 10 and 5
// visible rows, position 12 draws at row 2, y = f + 2 * rowHeight. Rows outside the view, or ones
// that would run past the bottom border by more than the row spacing, are skipped.
void PaintRow(WkObject* l, int position, WkItemNode* node) {
    WkListData* d = WkListRecord(l);
    const int row = position - d->firstRow;
    if (row < 0 || row >= d->visibleRows) return;
    const int f = WkObjectBorder(l);
    const int y = f + row * d->rowHeight, width = l->width - 2 * f;
    if (width <= 0 || y + d->rowHeight > l->height - f + d->rowSpacing) return;
    const bool current = position == d->current && node;
    const bool marked = d->multipleSelection && node && (node->flags & WK_ITEM_MARKED);
    WkColor fill = l->background, text = l->foreground;
    // A marked current row inverts the list's colours, a marked row alone uses the shadow colours,
    // and the current row alone uses the current colours.
    if (marked && current) fill = l->foreground, text = l->background;
    else if (marked) fill = l->darkShadow, text = l->lightShadow;
    else if (current) fill = d->currentBackground, text = d->currentText;
    // Text of a list that is not live is drawn greyed in the dark shadow colour.
    if (!Live(l)) text = l->darkShadow;
    WkObjectFillRect(l, f, y, width, d->rowHeight, fill);
    // The focus bevel goes on the focus row only when it is current, or when there is no current
    // row and the bevel falls on firstRow.
    if ((l->state & WK_STATE_FOCUS) && position == FocusRow(l) && (current || !HasCurrent(d)))
        WkObjectDrawBevel(l, f, y, width, d->rowHeight, l->darkShadow, l->lightShadow, 1);
    if (!node) return;
    WkColor white = 0;
    // Emphasised text becomes black on a white text colour and white otherwise; the colour is
    // allocated for this one row and freed below.
    if (node->flags & WK_ITEM_EMPHASISED) {
        white = IsWhite(text) ? WkAllocColor(0, 0, 0) : WkAllocColor(255, 255, 255);
        text = white;
    }
    const int length = int(std::strlen(node->text));
    // Horizontal scrolling starts the text firstColumn characters in; shorter names draw nothing,
    // and WkTextFitCount cuts the rest to the box width.
    if (d->firstColumn < length) {
        const char* shown = node->text + d->firstColumn;
        const int boxWidth = l->width - 2 * (f + d->border);
        const int n = WkTextFitCount(shown, l->font, boxWidth);
        WkObjectDrawTextN(l, f + d->border, y, boxWidth, d->rowHeight, shown, l->font, text, 0, n);
    }
    if (white) WkFreeColor(white);
}

} // namespace

// PaintRow's own range check drops positions outside the view, such as -1 for no current row.
void DrawRow(WkObject* l, int position) {
    if (!WkObjectDrawable(l)) return;
    PaintRow(l, position, Node(l, position));
}

// Clears the background, then paints from firstRow until the view is full or the items run out.
void DrawAll(WkObject* l) {
    FollowWindow(l);
    if (!WkObjectDrawable(l)) return;
    WkListData* d = WkListRecord(l);
    WkObjectDrawBackground(l);
    WkItemNode* node = Node(l, d->firstRow);
    for (int p = d->firstRow; node && p < d->firstRow + d->visibleRows; ++p, node = node->next) PaintRow(l, p, node);
    // An empty list holding the focus shows it on its first, empty row.
    if (!Node(l, d->firstRow) && (l->state & WK_STATE_FOCUS)) PaintRow(l, d->firstRow, nullptr);
}

void UpdateBars(WkObject* l) {
    WkListData* d = WkListRecord(l);
    // Values are raised to 1, so an empty list still gives the bar a valid range.
    if (d->verticalBar) WkScrollBarSetValues(d->verticalBar, std::max(1, d->count), std::max(1, d->visibleRows), -1);
    if (d->horizontalBar)
        WkScrollBarSetValues(d->horizontalBar, std::max(1, d->itemLength), std::max(1, d->visibleColumns), -1);
}

// With a vertical bar only the bar is set here; firstRow is stored by its callback VerticalMoved.
// Without one the row is clamped to 0..count-visibleRows, e.g. count 30 and 10 visible rows allow
// at most 20, and count 5 allows only 0.
void SetFirstRow(WkObject* l, int row) {
    WkListData* d = WkListRecord(l);
    if (d->verticalBar) {
        WkScrollBarSetValue(d->verticalBar, row);
        return;
    }
    row = std::clamp(row, 0, std::max(0, d->count - d->visibleRows));
    if (row == d->firstRow) return;
    d->firstRow = row;
    DrawAll(l);
}

// Without a horizontal bar the column is left unchanged.
void SetFirstColumn(WkObject* l, int column) {
    WkListData* d = WkListRecord(l);
    if (d->horizontalBar) WkScrollBarSetValue(d->horizontalBar, column);
}

// Scrolls as little as needed: a row below the view becomes the last visible one, e.g. position 25
// with 10 visible rows gives firstRow 16; a row above becomes the first.
void ScrollIntoView(WkObject* l, int position) {
    WkListData* d = WkListRecord(l);
    if (position < 0) return;
    if (position >= d->firstRow + d->visibleRows) SetFirstRow(l, position - d->visibleRows + 1);
    else if (position < d->firstRow) SetFirstRow(l, position);
}

// Returns false when the position is unchanged. Both the old and the new row are redrawn, and
// firstRow too when the list gains or loses a current row, because that is where the focus bevel
// moves.
bool MoveCurrent(WkObject* l, int position) {
    WkListData* d = WkListRecord(l);
    if (position == d->current) return false;
    const int old = d->current;
    const bool hadCurrent = HasCurrent(d);
    d->current = position;
    DrawRow(l, old);
    DrawRow(l, position);
    // The focus moves between a current row and the first row in view.
    if (hadCurrent != HasCurrent(d)) DrawRow(l, d->firstRow);
    return true;
}

// The message that caused the change is passed to the callback as an integer.
void NotifySelect(WkObject* l, WkMessage* cause) {
    WkListData* d = WkListRecord(l);
    if (!d->select || !Live(l)) return;
    d->select(l, Fill(Node(l, d->current), d->current), d->selectData, reinterpret_cast<std::intptr_t>(cause));
}

// Linked objects each receive the row's text from their own offset, clamped into the text, e.g.
// "report.txt" with offset 7 gives "txt"; focus then goes to the first linked object. A nonzero
// extra calls the click callback with it, zero calls the activate callback.
void Activate(WkObject* l, int position, int extra) {
    WkListData* d = WkListRecord(l);
    if (!Live(l)) return;
    WkItemNode* node = Node(l, position);
    if (node && d->linkCount > 0) {
        const int length = int(std::strlen(node->text));
        for (int i = 0; i < d->linkCount; ++i) {
            const WkListLink& link = d->links[i];
            WkObjectSetText(link.object, node->text + std::clamp(int(link.offset), 0, length));
        }
        WkObjectSetFocus(d->links[0].object);
    }
    WkListCallback callback = extra ? d->click : d->activate;
    void* data = extra ? d->clickData : d->activateData;
    if (callback) callback(l, Fill(Node(l, position), position), data, extra);
}

} // namespace list

namespace {

// Scroll bar callback, with the list as data; it redraws only when the row actually changes.
void VerticalMoved(WkObject*, std::intptr_t value, void* data) {
    auto* l = static_cast<WkObject*>(data);
    WkListData* d = WkListRecord(l);
    if (int(value) == d->firstRow) return;
    d->firstRow = int(value);
    list::DrawAll(l);
}

void HorizontalMoved(WkObject*, std::intptr_t value, void* data) {
    auto* l = static_cast<WkObject*>(data);
    WkListData* d = WkListRecord(l);
    if (int(value) == d->firstColumn) return;
    d->firstColumn = int(value);
    list::DrawAll(l);
    if (d->titleLabel) {
        // The title shifts by the same pixels as the rows so it stays over its columns:
        // firstColumn 3 and charWidth 8 give a margin of 5 - 24 = -19.
        WkLabelSetMargins(d->titleLabel, 5 - d->firstColumn * d->charWidth, 3);
    }
}

// Recomputes the current-row colours from the list's new colours, which replaces any set by
// WkListSetCurrentColors.
void CurrentColors(WkObject* l) {
    WkListData* d = WkListRecord(l);
    WkFreeColor(d->currentText);
    WkFreeColor(d->currentBackground);
    d->currentText = WkAddColorRef(l->foreground);
    d->currentBackground = WkHighlightColor(l->background, l->foreground);
}

void ColorBars(WkObject* l, WkColor color) {
    WkListData* d = WkListRecord(l);
    for (WkObject* bar : {d->verticalBar, d->horizontalBar})
        if (bar) WkScrollBarSetColor(bar, color);
}

// The tint is freed once the bars have been set with it.
void Tint(WkObject* l) {
    WkColor tint = WkObjectAllocTintColor(l);
    ColorBars(l, tint);
    WkFreeColor(tint);
}

void Metrics(WkObject* l) {
    WkListData* d = WkListRecord(l);
    // Both are kept at least 1, so the divisions in Resize never divide by zero.
    d->charWidth = std::uint16_t(std::max(1, WkCharWidth('a', l->font)));
    d->rowHeight = std::uint16_t(std::max(1, WkFontHeight("A", l->font) + d->rowSpacing));
}

// The font may have changed since the last query: the metrics and the
// title follow it.
void QuerySize(WkObject* l) {
    WkListData* d = WkListRecord(l);
    Metrics(l);
    if (d->titleLabel) d->titleLabel->font = l->font;
    // E.g. charWidth 8, 20 columns and border 3 give a width of 166. The minimum sizes, 4
    // characters and 2 rows, are set only where the layout has not fixed them.
    l->width = d->charWidth * d->visibleColumns + 2 * d->border;
    l->height = d->visibleRows * d->rowHeight + 1;
    if (!(l->layout & WK_LAYOUT_MIN_WIDTH)) l->minWidth = WkClampSize16(d->charWidth * 4 + 2 * d->border);
    if (!(l->layout & WK_LAYOUT_MIN_HEIGHT)) l->minHeight = WkClampSize16(2 * d->rowHeight + 1);
}

// Visible rows and columns follow the new size, e.g. height 100 with rowHeight 16 gives 6 rows;
// the bars are then updated to match.
void Resize(WkObject* l, int width, int height) {
    WkListData* d = WkListRecord(l);
    l->width = width;
    l->height = height;
    d->visibleRows = std::max(1, height / std::max(1, int(d->rowHeight)));
    d->visibleColumns = std::max(1, (width - 2 * d->border) / std::max(1, int(d->charWidth)));
    list::UpdateBars(l);
}

// Releases the grab, items, links, timer and colours, and nulls each pointer so nothing is freed
// twice.
void Destroy(WkObject* l) {
    WkListData* d = WkListRecord(l);
    if (WkGetGrab() == l) WkPopGrab(l);
    WkFreeItemList(d->store);
    d->store = nullptr;
    WkFree(d->links);
    d->links = nullptr;
    d->linkCount = 0;
    WkClearTimeout(&d->doubleClickTimer);
    WkFreeColor(d->currentBackground);
    WkFreeColor(d->currentText);
    d->currentBackground = d->currentText = 0;
}

// Drawing happens between WkBeginDraw and WkEndDraw for the exposed message.
void Expose(WkObject* l, WkMessage* m) {
    if (!WkObjectDrawable(l)) return;
    WkBeginDraw(l, m);
    list::DrawAll(l);
    WkEndDraw();
}

// A borderless, transparent, gap-free column that stretches both ways, used for each side of the
// list.
WkObject* Column(WkObject* parent) {
    WkObject* column = WkCreateVerticalForm(parent);
    WkFormSetSpacing(column, 0);
    WkObjectSetShadow(column, WK_SHADOW_NONE, 0, 0);
    WkObjectSetTransparency(column, WK_TRANSPARENT);
    WkObjectSetResizable(column, 1, 1);
    return column;
}

WkObject* Create(WkObject* parent, int font, int itemLength, int rows, int columns, bool multiple) {
    WkListData record = list::NewRecord(itemLength, rows, columns);
    record.multipleSelection = multiple;
    return WkBuildList(parent, &record, font);
}

} // namespace

// Returns 1 for the messages it handles and 0 for the rest. Focus changes set or clear the flag
// and redraw only the focus row. A colour change also recolours the paging column and reapplies
// the tint when tintedBars is set.
int WkListHandler(WkObject* l, WkMessage* m) {
    WkListData* d = WkListRecord(l);
    switch (m->type) {
    case WK_MSG_KEY: return list::HandleKey(l, m);
    case WK_MSG_PRESS:
    case WK_MSG_RELEASE:
    case WK_MSG_MOTION:
    case WK_MSG_WHEEL: return list::HandlePointer(l, m);
    case WK_MSG_POP_DOWN:
        if (WkGetGrab() == l) WkPopGrab(l);
        d->pressed = 0;
        return 1;
    case WK_MSG_EXPOSE: Expose(l, m); return 1;
    case WK_MSG_DESTROY: Destroy(l); return 1;
    case WK_MSG_QUERY_SIZE: QuerySize(l); return 1;
    case WK_MSG_RESIZE: Resize(l, WkNewWidth(m), WkNewHeight(m)); return 1;
    case WK_MSG_FOCUS_IN:
    case WK_MSG_FOCUS_OUT:
        if (m->type == WK_MSG_FOCUS_IN) l->state |= WK_STATE_FOCUS;
        else l->state &= std::uint16_t(~WK_STATE_FOCUS);
        list::DrawRow(l, list::FocusRow(l));
        return 1;
    case WK_MSG_COLORS:
        CurrentColors(l);
        if (d->pagingColumn) WkApplyColorsOrKeep(d->pagingColumn, l->background, l->foreground);
        if (d->tintedBars) Tint(l);
        WkRedraw(l, 0);
        return 1;
    case WK_MSG_SHADOW:
        l->shadowType = std::uint8_t(WkNewShadowType(m));
        l->shadowWidth = std::uint8_t(WkNewShadowWidth(m));
        l->outerShadowWidth = std::uint8_t(WkNewOuterShadowWidth(m));
        WkRedraw(l, 1);
        return 1;
    case WK_MSG_SENSITIVE:
    case WK_MSG_ACTIVE: WkRedraw(l, 0); return 1;
    default: return 0;
    }
}

// Builds an outer horizontal form, kept hidden while it is assembled, with a left column holding
// the title box, the list and any horizontal bar, and a right column holding the vertical bar or,
// in fetch mode, four paging buttons. The list is marked as a part with outer as its wrapper.
WkObject* WkBuildList(WkObject* parent, const WkListData* record, int font) {
    WkObject base = WkBaseTemplate(WK_CLASS_LIST);
    base.handler = WkListHandler;
    base.font = font;
    WkObject* l = WkNewObject(base, record, sizeof *record);
    WkListData* d = WkListRecord(l);
    d->border = 3;
    d->rowSpacing = 2;
    d->current = -1;
    d->store = WkCreateItemList(d->itemLength, d->windowCapacity, nullptr);
    Metrics(l);
    const int frame = 2 * WkObjectBorder(l);
    l->width = d->visibleColumns * d->charWidth + 6 + frame;
    l->height = d->visibleRows * d->rowHeight + frame;

    WkObject* outer = WkCreateHorizontalForm(parent);
    WkObjectHide(outer);
    outer->layout |= WK_LAYOUT_OUTER_WRAPPER;
    WkFormSetSpacing(outer, 0);
    WkObjectSetShadow(outer, WK_SHADOW_ETCHED_OUT, 1, 2);
    WkObject* left = Column(outer);
    WkObject* right = Column(outer);
    WkObjectSetResizable(right, 0, 1); // the spare width goes to the items

    d->titleBox = WkCreateVerticalForm(left);
    WkFormSetSpacing(d->titleBox, 0);
    WkObjectSetResizable(d->titleBox, 1, 0);
    WkInheritColors(left, l);
    WkAddChild(left, l);
    l->state |= WK_STATE_PART;
    l->outer = outer;

    // The horizontal bar is left out only for a plain item list whose items fit the view, so the
    // file browser's 255 characters in 20 columns get one.
    const bool plain = d->kind == WK_LIST_KIND_ITEMS && d->windowCapacity == 0;
    if (!plain || d->itemLength > d->visibleColumns) {
        d->horizontalBar = WkCreateScrollBar(left, WK_SCROLL_HORIZONTAL, d->visibleColumns, d->itemLength);
        WkScrollBarSetCallback(d->horizontalBar, HorizontalMoved, l);
    }
    if (!d->fetchMode) {
        d->verticalBar = WkCreateScrollBar(right, WK_SCROLL_VERTICAL, d->visibleRows, std::max(1, d->count));
        WkScrollBarSetCallback(d->verticalBar, VerticalMoved, l);
        WkObjectSetResizable(d->verticalBar, 0, 1);
        if (d->horizontalBar) WkObjectAttachBottom(d->verticalBar, WK_ATTACH_EDGE, 20, nullptr);
    } else {
        d->pagingColumn = right;
        for (int key : {WK_KEY_UP, WK_KEY_PGUP, WK_KEY_PGDN, WK_KEY_DOWN}) WkCreatePagingButton(right, l, key);
    }
    // The bars refuse focus, so focus lands on the list and not on its bars.
    for (WkObject* bar : {d->verticalBar, d->horizontalBar})
        if (bar) WkObjectRefuseFocus(bar);

    d->currentText = WkAddColorRef(l->foreground);
    d->currentBackground = WkHighlightColor(l->background, l->foreground);
    l->layout |= WK_LAYOUT_FOCUSABLE;
    outer->layout |= WK_LAYOUT_FOCUSABLE;

    WkObjectShow(outer);
    // An outer form that is already realized is laid out again straight away.
    if (outer->state & WK_STATE_REALIZED) WkResize(outer, -1, -1);
    return l;
}

WkObject* WkCreateList(WkObject* parent, int font, int itemLength, int visibleRows, int visibleColumns) {
    return Create(parent, font, itemLength, visibleRows, visibleColumns, false);
}

WkObject* WkCreateMultiSelectList(WkObject* parent, int font, int itemLength, int visibleRows, int visibleColumns) {
    return Create(parent, font, itemLength, visibleRows, visibleColumns, true);
}

// Behaviour and appearance.

void WkListSetActivateCallback(WkObject* l, WkListCallback callback, void* data) {
    WkListRecord(l)->activate = callback;
    WkListRecord(l)->activateData = data;
}

void WkListSetClickCallback(WkObject* l, WkListCallback callback, void* data) {
    WkListRecord(l)->click = callback;
    WkListRecord(l)->clickData = data;
}

void WkListSetSelectCallback(WkObject* l, WkListCallback callback, void* data) {
    WkListRecord(l)->select = callback;
    WkListRecord(l)->selectData = data;
}

// The compare function lives in the item store.
void WkListSetCompareFunction(WkObject* l, WkItemCompare compare) { WkListRecord(l)->store->compare = compare; }

void WkListEnableMultipleSelection(WkObject* l) {
    WkListRecord(l)->multipleSelection = 1;
    list::DrawAll(l);
}

void WkListDisableMultipleSelection(WkObject* l) {
    WkListRecord(l)->multipleSelection = 0;
    list::DrawAll(l);
}

void WkListSetOption(WkObject* l) { WkListRecord(l)->moveOption = 1; }
void WkListClearOption(WkObject* l) { WkListRecord(l)->moveOption = 0; }

// A null text removes the title; an existing label only gets the new text; a new label starts with
// the same offset as the current horizontal scroll. When the title box is realized, the whole list
// is laid out again.
void WkListSetTitle(WkObject* l, const char* text) {
    WkListData* d = WkListRecord(l);
    if (!text) {
        if (d->titleLabel) WkObjectDestroy(d->titleLabel);
        d->titleLabel = nullptr;
        if (d->titleBox->state & WK_STATE_REALIZED) WkResize(l->outer, -1, -1);
        return;
    }
    if (d->titleLabel) {
        WkObjectSetText(d->titleLabel, text);
        return;
    }
    d->titleLabel = WkCreateLabel(d->titleBox, text, l->font);
    WkObjectSetShadow(d->titleLabel, WK_SHADOW_OUT, 2, 0);
    WkLabelSetAlignment(d->titleLabel, 0);
    WkLabelSetMargins(d->titleLabel, 5 - d->firstColumn * d->charWidth, 3);
    WkObjectSetResizable(d->titleLabel, 1, 0);
    if (d->titleBox->state & WK_STATE_REALIZED) WkResize(l->outer, -1, -1);
}

void WkListGetTitle(WkObject* l, char* buffer) {
    WkListData* d = WkListRecord(l);
    buffer[0] = '\0';
    // buffer must hold itemLength + 1 bytes; with no title it is left empty.
    if (d->titleLabel) WkObjectGetText(d->titleLabel, buffer, std::size_t(d->itemLength) + 1);
}

namespace {

// The title label, or the form holding the first linked object.
WkObject* TitleObject(WkObject* l) {
    WkListData* d = WkListRecord(l);
    if (d->linkCount > 0 && d->links[0].object->parent) return d->links[0].object->parent;
    return d->titleLabel;
}

} // namespace

void WkListSetTitleColors(WkObject* l, WkColor background, WkColor foreground) {
    if (WkObject* title = TitleObject(l)) WkObjectSetColors(title, background, foreground);
}

void WkListSetTitleBackgroundImage(WkObject* l, WkImage* image, int mode) {
    if (WkObject* title = TitleObject(l)) WkObjectSetBackgroundImage(title, image, mode);
}

// Spacing is clamped to 0..100 pixels and the metrics are recomputed; a realized list is laid out
// again, otherwise it is only redrawn.
void WkListSetRowSpacing(WkObject* l, int pixels) {
    WkListData* d = WkListRecord(l);
    d->rowSpacing = std::uint16_t(std::clamp(pixels, 0, 100));
    Metrics(l);
    if (l->state & WK_STATE_REALIZED) WkResize(l->outer, -1, -1);
    else list::DrawAll(l);
}

void WkListSetCurrentColors(WkObject* l, WkColor background, WkColor text) {
    WkListData* d = WkListRecord(l);
    WkColor oldBackground = d->currentBackground, oldText = d->currentText;
    // New references are taken before the old ones are freed, so passing the colours already in
    // use works.
    d->currentBackground = WkAddColorRef(background);
    d->currentText = WkAddColorRef(text);
    WkFreeColor(oldBackground);
    WkFreeColor(oldText);
    list::DrawRow(l, d->current);
}

void WkListSetCurrentTextColor(WkObject* l, WkColor color) {
    // The background is derived from the list background and the text colour; this call's
    // reference is freed once WkListSetCurrentColors holds its own.
    WkColor background = WkHighlightColor(l->background, color);
    WkListSetCurrentColors(l, background, color);
    WkFreeColor(background);
}

void WkListSetScrollBarColor(WkObject* l, WkColor color) { ColorBars(l, color); }

void WkListSetScrollBarShade(WkObject* l, int percent) {
    WkListData* d = WkListRecord(l);
    for (WkObject* bar : {d->verticalBar, d->horizontalBar})
        if (bar) WkScrollBarSetShade(bar, percent);
}

void WkListTintScrollBars(WkObject* l) {
    // With tintedBars set, each colour change retints the bars.
    WkListRecord(l)->tintedBars = 1;
    Tint(l);
}

void WkListUntintScrollBars(WkObject* l) {
    WkListRecord(l)->tintedBars = 0;
    WkColor color = WkDefaultBackgroundColor();
    ColorBars(l, color);
    WkFreeColor(color);
}

WkObject* WkListGetVerticalScrollBar(WkObject* l) { return WkListRecord(l)->verticalBar; }
WkObject* WkListGetHorizontalScrollBar(WkObject* l) { return WkListRecord(l)->horizontalBar; }

// Only clears the shown flags, with no redraw; Fill uses this pair around refilling.
void WkListHide(WkObject* l) {
    WkListData* d = WkListRecord(l);
    for (WkObject* o : {l, d->verticalBar, d->horizontalBar})
        if (o) o->state &= std::uint16_t(~WK_STATE_SHOWN);
}

// Does nothing while the outer form is hidden; otherwise each part is shown and redrawn.
void WkListShow(WkObject* l) {
    WkListData* d = WkListRecord(l);
    if (!(l->outer->state & WK_STATE_SHOWN)) return;
    for (WkObject* o : {l, d->verticalBar, d->horizontalBar})
        if (o) {
            o->state |= WK_STATE_SHOWN;
            WkRedraw(o, 1);
        }
}

// Replaces any earlier links; a count of zero or less, or null links, just clears them. The array
// is copied, so the caller's may go.
void WkListSetLinkedObjects(WkObject* l, const WkListLink* links, int count) {
    WkListData* d = WkListRecord(l);
    WkFree(d->links);
    d->links = nullptr;
    d->linkCount = 0;
    if (count <= 0 || !links) return;
    d->links = static_cast<WkListLink*>(WkMalloc(sizeof(WkListLink) * std::size_t(count)));
    std::memcpy(d->links, links, sizeof(WkListLink) * std::size_t(count));
    d->linkCount = count;
}

// Each node's first pointer-sized field holds the next node; nodes are freed until that field is
// null.
void WkListFreeChain(void* chain) {
    while (chain) {
        void* next = *static_cast<void**>(chain);
        WkFree(chain);
        chain = next;
    }
}

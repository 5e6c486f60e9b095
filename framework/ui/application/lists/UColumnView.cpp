/*
 * Draws the header cells of a column list and turns mouse and menu input into changes of that
 * list. Mouse moves settle in updateHover which column a press would size or move; onMouseDown
 * acts on that result, and its tracking runs in a loop of its own, trackHorizontally, until the
 * press ends. A change goes into the list, whose notification comes back through notify and
 * redraws the header. The kTracking bit freezes the hover result during a press, because the
 * tracking code works with the columns found before it.
 */
#include "ui/application/lists/UColumnView.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/text/TranslationTable.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UMenuItem.h"
#include "ui/application/popups/UDragImageWindow.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/ImageFitting.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/skin/ISkinBitmapSource.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/layout/UMouseCapture.h"
#include "ui/views/lists/IColumnWidthProvider.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UScrollView.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace Quillmark {

QM_REGISTER_CLASS(UColumnView, &CmObject::metaClassRecord);

namespace {

// Shared by all headers. While it is null, "More..." still counts as handled but opens nothing.
UColumnView::ColumnChooser s_columnChooser = nullptr;

// A header with fewer visible columns than this is wider than its owner.
constexpr int32 kSingleColumnExtraWidth = 30;
// The least lightness difference between the header text and the background.
constexpr int32 kMinTextContrast = 80;
// Drawing stops this far before a cell's right edge.
constexpr int32 kCellTextInset = 5;
// How far the mouse moves before a press on a movable header becomes a drag.
constexpr int32 kHeaderDragDistance = 4;
// How many ancestors up the scroll view around a header is looked for.
constexpr uint32 kHeaderScrollViewLevels = 3;

int32 hslLightnessOf(const UColor& color)
{
    // The mean of the largest and smallest channel, from 0 to 255, with alpha ignored: red 200,
    // green 100 and blue 40 give (200 + 40) / 2 = 120.
    uint32 argb = color.getArgb();
    int32 red = int32((argb >> 16) & 0xFF);
    int32 green = int32((argb >> 8) & 0xFF);
    int32 blue = int32(argb & 0xFF);
    return (std::max({ red, green, blue }) + std::min({ red, green, blue })) / 2;
}

// The skin's bitmap "bmColumn" followed by the title without its spaces, or null.
UBitmap* titleBitmapOf(const UColumn& column)
{
    ISkinBitmapSource* source = ISkinBitmapSource::current();
    if (!source)
        return nullptr;
    std::string name = "bmColumn";
    String title(column.getTitle());
    title.toMultiByte(kCodePageUtf8);
    // Comparing single bytes works in UTF-8, where a space byte cannot be part of a longer
    // sequence. The title "File Size" leads to "bmColumnFileSize".
    for (const char8* c = title.narrowText(); c && *c; ++c) {
        if (*c != ' ')
            name += *c;
    }
    return source->getBitmap(name.c_str(), true);
}

} // namespace

UColumnView::UColumnView() = default;

UColumnView::UColumnView(const URect& frame, UColumnList* list, UView* owner)
    : UView(frame, nullptr)
{
    if (UScheme* scheme = UScheme::resolve(getScheme()))
        m_font = scheme->getFont(UScheme::kColumnFont);
    watch(list, owner);
}

UColumnView::UColumnView(const UColumnView& other)
    : UView(other)
    , m_sizingColumn(other.m_sizingColumn)
    , m_hoverColumn(other.m_hoverColumn)
    , m_font(other.m_font)
    , m_state(other.m_state)
    , m_background(other.m_background)
{
    // The copy has to register itself with list and owner. The drag image is not taken over, since
    // it belongs to a drag in the other header.
    watch(other.m_columnList, other.m_owner);
}

UColumnView::~UColumnView()
{
    if (m_columnList)
        m_columnList->saveSetup();
    // List and owner may outlive the header, so they must drop it as a dependent before it is
    // gone.
    unwatch();
}

void UColumnView::watch(UColumnList* list, UView* owner)
{
    m_columnList = list;
    m_owner = owner;
    if (m_columnList)
        m_columnList->addDependent(this);
    if (m_owner)
        m_owner->addDependent(this);
}

void UColumnView::unwatch()
{
    if (m_columnList)
        m_columnList->removeDependent(this);
    if (m_owner)
        m_owner->removeDependent(this);
}

void UColumnView::setColumnList(UColumnList* list)
{
    if (m_columnList)
        m_columnList->removeDependent(this);
    // Both pointers lead into the old list, which may be released by the assignment below together
    // with its columns.
    m_sizingColumn = nullptr;
    m_hoverColumn = nullptr;
    m_columnList = list;
    if (m_columnList)
        m_columnList->addDependent(this);
    if (isWindowOpen())
        redrawUnlessCollecting();
}

void UColumnView::setBackground(const UBrush& brush)
{
    m_background = brush;
    m_state |= kOwnBackground;
}

void UColumnView::redrawUnlessCollecting()
{
    // The window is redrawn at once only when it isn't collecting updates. During
    // announceWidthChange the list's notification arrives here while it collects, and the one
    // redraw at the end of that method covers it.
    invalidate();
    UWindow* window = getWindow();
    if (window && !window->isCollectingUpdates() && isShown())
        window->redrawNow();
}

UColumn* UColumnView::getColumnAt(const UPoint& p)
{
    const URect& client = getClientRect();
    // The limits are the client's width and height, not its edges: in a client 200 wide, x 199 is
    // inside and 200 is not.
    if (!m_columnList || p.x < 0 || p.y < 0 || p.x >= client.right - client.left || p.y >= client.bottom - client.top)
        return nullptr;
    return m_columnList->findColumn(m_columnList->numberAt(p.x));
}

void UColumnView::notify(CmObject* changed, int32 message)
{
    if (m_columnList && changed == m_columnList.get()) {
        redrawUnlessCollecting();
        return;
    }
    if (m_owner && changed == m_owner.get() && message == 11)
        followOwnerWidth();
}

void UColumnView::followOwnerWidth()
{
    const URect& ownerFrame = m_owner->getFrame();
    // An owner 200 wide makes the header 200 wide with two visible columns and 230 with one, or
    // without a list.
    int32 width = ownerFrame.right - ownerFrame.left;
    if (!m_columnList || m_columnList->countVisible() < 2)
        width += kSingleColumnExtraWidth;
    URect frame = getFrame();
    if (frame.right - frame.left == width)
        return;
    frame.right = frame.left + width;
    setSize(frame, true);
}

// Context menu

int32 UColumnView::handleMessage(FMessage& message)
{
    // The answer is 0 for a message not taken, 1 for one handled, and 2 for a context menu to
    // which no column could add an entry.
    if (!m_columnList || !m_columnList->hasFlags(UColumnList::kHideable))
        return 0;
    if (message.isMessage("ContextMenu")) {
        UMenu* menu = UMenu::cast(message.getObject("Menu"));
        if (!menu)
            return 0;
        int32 entries = 0;
        for (int32 i = 0; i < m_columnList->getColumnCount(); ++i) {
            UColumn* column = m_columnList->getColumn(i);
            if (!column->hasFlags(UColumn::kHideable))
                continue;
            // The tag is built from the column's number, not its position, so reordering doesn't
            // change it: number 4 gets tag 107, and "MenuSelect" takes 103 off again. Numbers must
            // not be negative, or the tags would run into the three fixed ones.
            menu->addCommandItem(column->getDisplayTitle().wideText(), column->getNumber() + kColumnTag, this,
                nullptr, column->isVisible() ? uint32(UMenuItem::kChecked) : 0u);
            ++entries;
        }
        if (entries == 0)
            return 2;
        if (entries >= 2) {
            menu->addSeparator();
            menu->addCommandItem(TranslationTable::translateText(u"Show All"), kShowAllTag, this);
            menu->addCommandItem(TranslationTable::translateText(u"Hide All"), kHideAllTag, this);
            menu->addSeparator();
            menu->addCommandItem(TranslationTable::translateText(u"More..."), kMoreTag, this);
        }
        return 1;
    }
    if (!message.isMessage("MenuSelect"))
        return 0;
    int32 tag = int32(message.getInt("Tag"));
    if (tag == kShowAllTag || tag == kHideAllTag) {
        BitSet numbers;
        m_columnList->getVisibleColumns(numbers);
        if (tag == kShowAllTag)
            numbers.setAll();
        else
            numbers.clearAll();
        m_columnList->setVisibleColumns(numbers);
        return 1;
    }
    // Any tag whose column exists: numbers may lie above the count.
    if (tag == kMoreTag) {
        if (s_columnChooser)
            s_columnChooser(*m_columnList);
        return 1;
    }
    if (tag < kColumnTag || !m_columnList->findColumn(tag - kColumnTag))
        return 0;
    UMenuItem* item = UMenuItem::cast(message.getObject("MenuItem"));
    // A checked entry stands for a visible column, so choosing it hides the column. Without an
    // item in the message the column is shown.
    m_columnList->showColumn(tag - kColumnTag, !(item && item->isChecked()));
    return 1;
}

void UColumnView::setColumnChooser(ColumnChooser chooser)
{
    s_columnChooser = chooser;
}

// Drawing

void UColumnView::adaptTextColor(const UColor& background)
{
    UColor text = m_font.getColor();
    int32 backLightness = hslLightnessOf(background);
    if (std::abs(backLightness - hslLightnessOf(text)) >= kMinTextContrast)
        return;
    // Mirrors the background's lightness and keeps hue and saturation. Background 200 and text 180
    // are only 20 apart, so the text goes to 55. The color is stored in m_font, so the next draw
    // starts from the adapted one.
    text.setHSL(text.getHue(), text.getHSLSaturation(), 255 - backLightness);
    m_font.setColor(text);
}

bool UColumnView::draw(const URect& update)
{
    if (!m_columnList)
        return UView::draw(update);
    UScheme* scheme = UScheme::resolve(getScheme());
    {
        UDrawPort port(this);
        UScrollView* scrollView = findScrollView(kHeaderScrollViewLevels);
        // Under a scroll view with kNoScreenCopy both this fill and the adapting of the text color
        // are left out; a background set by setBackground is painted in either case.
        if (!scrollView || !(scrollView->getStyle() & UScrollView::kNoScreenCopy)) {
            UBrush windowBrush = getWindow() ? getWindow()->getBackgroundBrush() : getBackgroundBrush();
            port.setBrush(windowBrush);
            port.fillRect(update);
            adaptTextColor(windowBrush.getColor());
        }
        port.setFont(m_font);
        if (m_state & kOwnBackground) {
            port.setBrush(m_background);
            port.fillRect(update);
        }
        URect client(0, 0, getWidth(), getHeight());
        int32 count = m_columnList->countVisible();
        if (count == 0) {
            if (scheme)
                scheme->drawRaisedFrame(port, client);
            return UView::draw(update);
        }
        int32 spacing = scheme ? scheme->getMetric(UScheme::kColumnHeaderSpacing) : 0;
        // Negative spacing shortens each cell but the last, positive spacing moves the start of
        // each but the first. Widths 50 and 60 give cells 0 to 49 and 50 to 110 at spacing -1, and
        // 0 to 50 and 52 to 110 at spacing 2.
        int32 overlap = spacing < 0 ? -spacing : 0;
        int32 gap = spacing > 0 ? spacing : 0;
        int32 x = client.left;
        URect cell = client;
        // Cells left of the update area are drawn too, because x adds up from the first column;
        // the loop ends once x has passed the area's right edge.
        for (int32 i = 0; i < count && x <= update.right; ++i) {
            UColumn* column = m_columnList->getVisibleColumn(i);
            cell.left = x + (i > 0 ? gap : 0);
            // A sole visible column is stretched to the client's edge whatever its own width.
            cell.right = count == 1 ? client.right : x + column->getWidth() - overlap;
            if (i == count - 1)
                cell.right += overlap;
            drawCell(port, *column, cell);
            x = cell.right + overlap;
        }
        if (x < update.right && scheme)
            scheme->drawRaisedFrame(port, URect(x, client.top, update.right, client.bottom));
    }
    return UView::draw(update);
}

void UColumnView::drawCell(UDrawPort& port, UColumn& column, const URect& cell)
{
    UScheme* scheme = UScheme::resolve(getScheme());
    if (!scheme)
        return;
    // The clip is narrowed twice, to the cell for frame and marker and then further for the title.
    // The previous clip must come back at the end, or the next cell would be drawn under this
    // one's limits.
    Rect previousClip;
    port.getClipRect(previousClip);
    port.setClipRect(cell);
    scheme->drawRaisedFrame(port, cell);
    URect text = cell;
    if (m_columnList->hasFlags(UColumnList::kSort) && column.getNumber() == m_columnList->getSortingColumn()) {
        // The marker takes a square as wide as the cell is high, so in a cell 20 high the title
        // starts 20 further right.
        int32 side = cell.bottom - cell.top;
        scheme->drawTriangleMarker(port, URect(cell.left, cell.top, cell.left + side, cell.bottom),
            m_columnList->hasFlags(UColumnList::kDescending));
        text.left += side;
    }
    port.setClipRect(URect(cell.left, cell.top, cell.right - kCellTextInset, cell.bottom));
    UBitmap* bitmap = column.hasFlags(UColumn::kBitmapTitle) ? titleBitmapOf(column) : nullptr;
    if (bitmap)
        drawImageKeepAspect(port, bitmap, text, false);
    else
        scheme->drawLabelText(port, text, column.getDisplayTitle().wideText());
    port.setClipRect(previousClip);
}

// Mouse

bool UColumnView::onMouseEnter(UPoint& p)
{
    onMouseMove(p);
    return true;
}

bool UColumnView::onMouseMove(UPoint& p)
{
    if ((m_state & kTracking) || !m_columnList)
        return true;
    // With fewer than two columns only the tooltip is set and no hover column is found, which is
    // why onHeaderClick looks up a sole column by itself.
    if (m_columnList->getColumnCount() < 2) {
        UColumn* first = m_columnList->getColumn(0);
        if (first && first->isVisible())
            setTooltip(first->getTooltip().isEmpty() ? first->getDisplayTitle().wideText() : first->getTooltip().wideText());
        return true;
    }
    updateHover(p);
    return true;
}

void UColumnView::updateHover(const UPoint& p)
{
    // The earlier state is remembered so that the cursor is set only when it has to change. After
    // the loop at most one of the two columns is set, as finding either ends the search.
    bool hadSizing = m_sizingColumn != nullptr;
    bool hadMovable = m_hoverColumn && m_hoverColumn->hasFlags(UColumn::kMovable);
    m_sizingColumn = nullptr;
    m_hoverColumn = nullptr;
    UColumn* under = nullptr;
    int32 x0 = 0;
    for (int32 i = 0; UColumn* column = m_columnList->getVisibleColumn(i); ++i) {
        int32 x1 = x0 + column->getWidth();
        if (x0 <= p.x && p.x <= x1)
            under = column;
        // The edge is tested before the cell, so sizing wins over moving and sorting. With the
        // edge at 100, x from 97 to 103 sizes this column, even where the mouse is already over
        // the next one.
        if (m_columnList->hasFlags(UColumnList::kSize) && std::abs(p.x - x1) <= kSizingZone
            && !column->hasFlags(UColumn::kFixedWidth)) {
            m_sizingColumn = column;
            break;
        }
        bool movable = m_columnList->hasFlags(UColumnList::kMove) && column->hasFlags(UColumn::kMovable);
        bool sortable = m_columnList->hasFlags(UColumnList::kSort) && column->hasFlags(UColumn::kSortable);
        if ((movable || sortable) && x0 < p.x && p.x < x1) {
            m_hoverColumn = column;
            break;
        }
        if (p.x < x1 + kSizingZone)
            break;
        x0 = x1;
    }
    bool hoverMovable = m_hoverColumn && m_hoverColumn->hasFlags(UColumn::kMovable);
    if (m_sizingColumn) {
        if (!hadSizing)
            setCursorByName("split-horizontal");
    } else if (hoverMovable) {
        if (!hadMovable)
            setCursorByName("movehand");
    } else if (hadSizing || hadMovable) {
        setCursor(nullptr);
    }
    if (under)
        setTooltip(under->getTooltip().isEmpty() ? under->getDisplayTitle().wideText() : under->getTooltip().wideText());
}

bool UColumnView::onMouseLeave(UPoint&)
{
    // A drag may leave the header, and its columns and cursor have to last until the press ends.
    if (m_state & kTracking)
        return true;
    if (m_sizingColumn || m_hoverColumn)
        setCursor(nullptr);
    m_sizingColumn = nullptr;
    m_hoverColumn = nullptr;
    return true;
}

bool UColumnView::onMouseDown(UPoint& p)
{
    if (!m_columnList)
        return true;
    // trackSizing and onHeaderClick come back only after their tracking loops have ended, so the
    // bit covers the whole press. A new branch must not return before it is cleared.
    m_state |= kTracking;
    IViewEventController* controller = viewEventController();
    if (m_sizingColumn && controller && controller->isDoubleClick())
        autoSize();
    else if (m_sizingColumn)
        trackSizing(p);
    else if (m_columnList->hasFlags(UColumnList::kMove) || m_columnList->hasFlags(UColumnList::kSort))
        onHeaderClick(p);
    m_state &= ~kTracking;
    return true;
}

void UColumnView::announceWidthChange()
{
    // The reference keeps the window alive while the list's dependents run, since collecting has
    // to be ended on the same window afterwards.
    IPtr<UWindow> window = getWindow();
    if (window)
        window->collectUpdates(1);
    m_columnList->changed(1);
    // Delivers the pending updates while the window still collects, so that the single redraw
    // below shows them together.
    UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
    if (!window)
        return;
    window->collectUpdates(0);
    window->redrawNow();
}

void UColumnView::autoSize()
{
    IColumnWidthProvider* provider = m_columnList->getWidthProvider();
    if (!provider)
        return;
    UScheme* scheme = UScheme::resolve(getScheme());
    int32 margin = scheme ? scheme->getMetric(UScheme::kMargin) : 0;
    // Content 80 wide and a margin of 4 make 88; with a minimum width of 100 the column gets 100.
    int32 width = std::max(provider->getContentWidth(m_sizingColumn->getNumber()) + 2 * margin,
        m_sizingColumn->getMinWidth());
    if (width == m_sizingColumn->getWidth())
        return;
    m_sizingColumn->setWidth(width);
    announceWidthChange();
}

template<typename Step>
int32 UColumnView::trackHorizontally(UPoint& p, Step step)
{
    UMouseCapture capture(this);
    int32 startX = p.x;
    int32 scrolled = 0;
    int32 movement = 0;
    IViewEventController* controller = viewEventController();
    // Ends when no button is held, the controller is missing, flushDisplay answers false or the
    // application quits. A turn without a mouse position is skipped without calling step.
    while (getMouseButtons() != 0 && controller && controller->flushDisplay() && !controller->isQuitting()) {
        UPoint mouse;
        if (!getMousePos(mouse))
            continue;
        URect visible;
        if (getVisibleRect(visible) && (mouse.x < visible.left || mouse.x > visible.right)) {
            // The distance scrolled is measured by where the client's origin lies in the window
            // before and after: going from 0 to -20 adds 20.
            UPoint before(0, 0);
            clientToWindow(before);
            makePointVisible(mouse, 0);
            UPoint after(0, 0);
            clientToWindow(after);
            scrolled += before.x - after.x;
        }
        movement = mouse.x - startX + scrolled;
        if (!step(movement))
            break;
        // Fetched again because step can notify the list's dependents, after which the earlier
        // pointer may no longer hold.
        controller = viewEventController();
    }
    return movement;
}

void UColumnView::trackSizing(UPoint& p)
{
    if (!getWindow())
        return;
    UColumn* column = m_sizingColumn;
    int32 startWidth = column->getWidth();
    trackHorizontally(p, [&](int32 movement) {
        // Each turn counts from the width at the press, not from the current one. With a start of
        // 100 and a minimum of 40, a movement of -80 gives 40, and coming back to -50 gives 50.
        int32 width = std::max(startWidth + movement, column->getMinWidth());
        if (width != column->getWidth()) {
            column->setWidth(width);
            announceWidthChange();
        }
        return true;
    });
}

bool UColumnView::pressBecomesDrag(UPoint& p)
{
    if (!getWindow())
        return false;
    bool dragged = false;
    trackHorizontally(p, [&](int32 movement) {
        // A movement of exactly 4 is still a click; 5 is a drag. Answering false ends the loop
        // with the button still down, and p is unchanged, so trackMove carries on with the same
        // press from the same point.
        dragged = std::abs(movement) > kHeaderDragDistance;
        return !dragged;
    });
    return dragged;
}

void UColumnView::trackMove(UPoint& p, UColumn& column)
{
    if (!getWindow())
        return;
    // A position among all columns, hidden ones included, as moveColumn and the search below count
    // them.
    int32 from = m_columnList->getColumns().indexOfIdentical(&column);
    int32 left = 0;
    int32 right = 0;
    m_columnList->getColumnExtent(from, left, right);
    // Escape ends the drag where it started.
    bool cancelled = false;
    showDragImage(left, right);
    int32 movement = trackHorizontally(p, [&](int32 moved) {
        IViewEventController* controller = viewEventController();
        cancelled = controller && controller->isEscapeDown();
        moveDragImage(left, moved);
        return !cancelled;
    });
    // The member is emptied before the window closes, so getDragImage already answers null during
    // the close.
    if (m_dragImage)
        std::exchange(m_dragImage, nullptr)->closeNow();
    if (cancelled || movement == 0)
        return;
    // Counts the columns that end at or before the dragged cell's left edge; hidden ones add no
    // width. With widths 50, 60 and 70, dragging the first by 115 passes the sums 50 and 110 and
    // stops at 180, so to is 2.
    int32 to = 0;
    int32 sum = 0;
    for (int32 i = 0; i < m_columnList->getColumnCount(); ++i) {
        UColumn* each = m_columnList->getColumn(i);
        sum += each->isVisible() ? each->getWidth() : 0;
        if (sum > left + movement)
            break;
        to = i + 1;
    }
    // The count still includes the moving column at its old place, so a target to its right is one
    // less: from 0 and to 2 move it to position 1.
    m_columnList->moveColumn(from, from < to ? to - 1 : to);
}

void UColumnView::showDragImage(int32 left, int32 right)
{
    int32 height = getHeight();
    if (right <= left || height <= 0)
        return;
    // The header draws in its own coordinates from 0, so this bitmap must reach as far as right.
    // For a column from 50 to 110 it is 110 wide, and the 60 wide cell is cut out of it once the
    // offscreen has ended.
    OPtr<UBitmap> header = adoptRef(new UBitmap(Point(right, height), 0));
    {
        UOffscreen offscreen(header.get(), this);
        draw(URect(left, 0, right, height));
    }
    OPtr<UBitmap> cell = adoptRef(new UBitmap(Point(right - left, height), 0));
    cell->copyFrom(*header, Rect(left, 0, right, height), Rect(0, 0, right - left, height), 0);
    UPoint topLeft(left, 0);
    clientToScreen(topLeft);
    m_dragImage = adoptRef(new UDragImageWindow(
        URect(topLeft.x, topLeft.y, topLeft.x + right - left, topLeft.y + height), cell.get()));
    m_dragImage->show();
}

void UColumnView::moveDragImage(int32 left, int32 movement)
{
    if (!m_dragImage)
        return;
    // Taken from the cell's first place rather than the window's current one, so the steps don't
    // add up. With y fixed at 0 the picture slides only along the header.
    UPoint topLeft(left + movement, 0);
    clientToScreen(topLeft);
    m_dragImage->setPosition(topLeft);
}

void UColumnView::onHeaderClick(UPoint& p)
{
    if (m_columnList->getColumnCount() == 0)
        return;
    UColumn* target = m_hoverColumn;
    if (!target && m_columnList->getColumnCount() == 1)
        target = m_columnList->getVisibleColumn(0);
    if (!target)
        return;
    bool sortable = m_columnList->hasFlags(UColumnList::kSort) && target->hasFlags(UColumn::kSortable);
    bool movable = m_hoverColumn && m_hoverColumn->hasFlags(UColumn::kMovable);
    // The order of the tests matters: a column that can't be moved sorts at the press, while a
    // movable one first waits in pressBecomesDrag for the release or the drag.
    if (sortable && !(movable && pressBecomesDrag(p))) {
        // A click on the current sorting column reverses the direction; another column becomes the
        // sorting column and starts ascending.
        if (target->getNumber() == m_columnList->getSortingColumn()) {
            m_columnList->setFlags(UColumnList::kDescending, !m_columnList->hasFlags(UColumnList::kDescending));
            m_columnList->setFlags(UColumnList::kSortingDirectionChanged, true);
        } else {
            m_columnList->setSortingColumn(target->getNumber());
            m_columnList->setFlags(UColumnList::kDescending, false);
        }
        // The flags have to be in place before changed, as the dependents told there may read
        // them.
        m_columnList->setFlags(UColumnList::kSortingColumnChanged, true);
        m_columnList->changed(1);
        return;
    }
    // Being movable implies that m_hoverColumn is set, so it can be dereferenced here.
    if (movable)
        trackMove(p, *m_hoverColumn);
}

} // namespace Quillmark

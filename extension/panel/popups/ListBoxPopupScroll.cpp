/*
 * Moves a pair of side-by-side lists through a stack of levels and animates the change while the
 * popup is shown. Three vectors grow and shrink together, holding the list, the chosen index and
 * the title of each stacked level. descend and ascend swap the list pointers at once and then only
 * start the slide; timer messages take m_slideProgress from 0 towards 1, and drawSlide derives the
 * lists' places from it until endSlide puts them back home. Level changes are refused while a
 * slide runs.
 */
#include "extension/panel/popups/ListBoxPopupScroll.h"

#include "extension/panel/base/TouchPanelView.h"
#include "extension/panel/widgets/ListBoxNarrow.h"
#include "extension/panel/widgets/PanelBox.h"
#include "extension/panel/widgets/PanelText.h"

#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/StandardColor.h"
#include "ui/graphics/types/UColor.h"

#include "base/runtime/messages/FMessage.h"

#include <cmath>

using namespace Quillmark;

namespace {

constexpr const char8* kSlideTimerMessage = "Timer";
constexpr int32 kScrollRows = 8;
constexpr int32 kScrollAreaWidth = 388;
// The parent button and the title inside the header, from its top-left corner.
constexpr Rect kParentButtonOffsets { 8, 7, 65, 41 };
// The title is 376 - 68 = 308 wide, the kTitleWidth that drawHeader compares the path with, so the
// two must change together.
constexpr Rect kTitleOffsets { 68, 11, 376, 37 };
// The parent button's bitmap holds its normal state above its held state.
constexpr int32 kParentButtonWidth = 57;
// 57 by 34 is also the size of kParentButtonOffsets (65 - 8 and 41 - 7), so the bitmap is drawn
// unscaled.
constexpr int32 kParentButtonHeight = 34;
// A slide moves a quarter of the remaining way per step, ends within 0.01 of the end, and
// a touch in its last quarter ends it.
constexpr double kSlideShare = 0.25;
// After n steps 0.75 to the power n remains: about 0.01002 after 16 and 0.0075 after 17, so a
// slide ends at step 17, some 340 ms in.
constexpr double kSlideEnd = 0.01;
// First met after the fifth step, when about 0.237 remains.
constexpr double kSlideTouchEnd = 0.25;
constexpr int32 kLevelTitleFontSize = 14;
constexpr StandardColor kTitleColor = kGray70;

// For a header whose corner is (100, 57) the parent button becomes (108, 64, 165, 98).
Rect inside(const Rect& outer, const Rect& offsets)
{
    return Rect(outer.left + offsets.left, outer.top + offsets.top, outer.left + offsets.right,
        outer.top + offsets.bottom);
}

} // namespace

// m_parentButton and m_title are computed from m_header, so it must stay declared before them.
ListBoxPopupScroll::ListBoxPopupScroll(TouchPanelView* page, const Point& origin)
    : ListBoxPopupDouble(page, origin, "pulldown_list_back_w")
    , m_header(origin.x, origin.y - kHeaderHeight, origin.x + kScrollAreaWidth, origin.y)
    , m_parentButton(inside(m_header, kParentButtonOffsets))
    , m_title(inside(m_header, kTitleOffsets))
    , m_headerBack(getPanelBitmap(*this, "list_back_scroll_parent"))
    , m_listBack(getPanelBitmap(*this, "list_back_scroll_list"))
    , m_parentButtonBitmap(getPanelBitmap(*this, "list_btn_scroll_parent"))
    , m_slideTimer(adoptRef(new UTimer(this, 0, kSlideStepMs)))
{
    m_slideTimer->stop();
}

ListBoxPopupScroll::~ListBoxPopupScroll()
{
    // The timer was given this object as its target and must not outlive it running.
    m_slideTimer->stop();
}

// Forgetting the choice lets selectSecond take the same index again for the new rows.
void ListBoxPopupScroll::setSecondColumnItems(std::vector<String> texts, std::vector<bool> flags)
{
    m_secondChosen = -1;
    m_second->setItems(std::move(texts), std::move(flags));
}

void ListBoxPopupScroll::selectFirst(int32 n)
{
    if (!page() || n == m_firstChosen)
        return;
    m_firstChosen = n;
    m_first->select(n);
}

void ListBoxPopupScroll::selectSecond(int32 n)
{
    if (!page() || n == m_secondChosen)
        return;
    m_secondChosen = n;
    m_second->select(n);
}

void ListBoxPopupScroll::invalidateSliding()
{
    invalidateListRect(URect(m_header));
    invalidateListRect(URect(m_area));
}

// Also the way out when the timer cannot start. The lists need their home rectangles back because
// drawSlide leaves them wherever the last drawing put them.
void ListBoxPopupScroll::endSlide()
{
    m_slideTimer->stop();
    m_sliding = false;
    if (m_outgoing)
        m_outgoing->hide();
    m_outgoing = nullptr;
    m_first->setRect(URect(firstRect()), false);
    m_second->setRect(URect(secondRect()), false);
    invalidateSliding();
}

// Expects the lists to be swapped already. If the timer does not start, the slide ends at once, so
// the popup is not left refusing touches.
void ListBoxPopupScroll::startSlide(bool back)
{
    m_sliding = true;
    m_slideBack = back;
    m_slideProgress = 0;
    if (!m_slideTimer->start())
        endSlide();
}

void ListBoxPopupScroll::descend(const String& title, std::vector<String> texts, std::vector<bool> flags)
{
    if (m_sliding)
        return;
    // The left list must be saved before m_first is overwritten: the stack keeps it for ascend,
    // m_outgoing for drawing it as it leaves.
    m_outgoing = m_first;
    m_levelChosen.push_back(m_firstChosen);
    m_levelLists.push_back(m_first);
    m_levelTitles.push_back(title);
    m_firstChosen = m_secondChosen;
    m_first = m_second;
    m_first->setRect(URect(firstRect()), true);
    m_first->setHighlightSelectedRow(false);
    m_secondChosen = -1;
    m_second = adoptRef(new ListBoxNarrow(this, URect(secondRect()), kScrollRows));
    m_second->setItems(std::move(texts), std::move(flags));
    m_second->setHighlightSelectedRow(true);
    m_activeColumn = 1;
    // With the popup closed there is nothing to animate; onOpen places and shows the lists.
    if (!m_shown)
        return;
    m_second->show();
    startSlide(false);
}

// The reverse of descend: the left list moves right without its selection, and the stacked list
// returns on the left with the index it had.
void ListBoxPopupScroll::ascend()
{
    if (m_sliding || m_levelTitles.empty())
        return;
    // Answers the request made by trackParentButton; a call turned down above leaves it standing.
    m_parentRequested = false;
    m_outgoing = m_second;
    m_second = m_first;
    m_second->setRect(URect(secondRect()), true);
    m_second->setHighlightSelectedRow(false);
    m_second->deselect();
    m_secondChosen = -1;
    // A list from pushLevel has had no rectangle yet; drawSlide or onOpen gives it one.
    m_first = m_levelLists.back();
    m_first->setHighlightSelectedRow(false);
    m_activeColumn = 1;
    m_firstChosen = m_levelChosen.back();
    m_levelChosen.pop_back();
    m_levelLists.pop_back();
    m_levelTitles.pop_back();
    if (!m_shown)
        return;
    m_first->show();
    startSlide(true);
}

// Push from the outermost level inwards, since ascend takes the last one first. The two current
// columns are not touched.
void ListBoxPopupScroll::pushLevel(
    const String& title, int32 selectedIndex, std::vector<String> texts, std::vector<bool> flags)
{
    OPtr<ListBoxNarrow> list = adoptRef(new ListBoxNarrow(this));
    list->setItems(std::move(texts), std::move(flags));
    list->select(selectedIndex);
    list->setHighlightSelectedRow(false);
    m_levelChosen.push_back(selectedIndex);
    m_levelLists.push_back(IPtr<ListBox>(list.get()));
    m_levelTitles.push_back(title);
}

// Progress runs 0, 0.25, 0.4375, 0.578 and so on; it never reaches 1 by itself, hence the end
// threshold.
void ListBoxPopupScroll::slideStep()
{
    m_slideProgress += (1 - m_slideProgress) * kSlideShare;
    if (std::abs(1 - m_slideProgress) <= kSlideEnd)
        endSlide();
    invalidateSliding();
}

int32 ListBoxPopupScroll::handleMessage(FMessage& message)
{
    if (m_sliding && message.isMessage(kSlideTimerMessage) && message.getObject(kSlideTimerMessage) == m_slideTimer.get())
        slideStep();
    return ListBoxPopupDouble::handleMessage(message);
}

// Holds control until the finger lifts or the popup closes. Sliding off the button releases it and
// sliding back presses it again, so only a lift on the button makes the request, which the page
// learns of through popupEvent.
void ListBoxPopupScroll::trackParentButton()
{
    m_parentHeld = true;
    invalidateListRect(URect(m_parentButton));
    UPoint point;
    while (isOpen() && trackTouch(point)) {
        const bool on = m_parentButton.pointInside(point);
        if (on == m_parentHeld)
            continue;
        m_parentHeld = on;
        invalidateListRect(URect(m_parentButton));
    }
    if (!m_parentHeld)
        return;
    m_parentHeld = false;
    invalidateListRect(URect(m_parentButton));
    if (!isOpen())
        return;
    m_parentRequested = true;
    if (page())
        page()->popupEvent(this);
}

bool ListBoxPopupScroll::onMouseDown(UPoint& p)
{
    if (m_sliding && std::abs(1 - m_slideProgress) <= kSlideTouchEnd)
        endSlide();
    if (!isOpen() || m_sliding)
        return false;
    // The header lies above the area, so it is tested first; otherwise a touch on it would count
    // as one outside.
    if (m_header.pointInside(p) && !m_levelTitles.empty()) {
        if (m_parentButton.pointInside(p))
            trackParentButton();
        return true;
    }
    if (!m_area.pointInside(p)) {
        buttonReleased(true);
        return true;
    }
    // ascend leaves column 1 active but unhighlighted, and setActiveColumn changes nothing for the
    // active column, so the highlight is restored here.
    if (secondRect().pointInside(p) && m_activeColumn == 1)
        m_second->setHighlightSelectedRow(true);
    touchColumns(p);
    return true;
}

// v pushes the header down while it appears with the first level or leaves with the last.
// Descending at progress 0.25 it is int32(0.75 * 43) = 32; ascending it grows from 0 to 43.
void ListBoxPopupScroll::drawHeader(UDrawDevice& port)
{
    int32 v = 0;
    if (m_sliding && !m_slideBack && m_levelTitles.size() == 1)
        v = int32((1 - m_slideProgress) * kHeaderHeight);
    if (m_sliding && m_slideBack && m_levelTitles.empty())
        v = int32(kHeaderHeight * m_slideProgress);
    if (m_headerBack)
        port.drawBitmapAt(m_headerBack.get(), Point(m_header.left, m_header.top + v), 0);
    if (m_parentButtonBitmap) {
        const int32 s = m_parentHeld ? kParentButtonHeight : 0;
        port.drawBitmap(m_parentButtonBitmap.get(), Rect(0, s, kParentButtonWidth, s + kParentButtonHeight),
            offsetRect(m_parentButton, 0, v), 0);
    }
    if (m_levelTitles.empty())
        return;
    String path;
    // Titles "A" and "B" give "A > B >".
    for (const String& title : m_levelTitles) {
        if (&title != &m_levelTitles.front())
            path.append(" ");
        path.append(title);
        path.append(" >");
    }
    UFont font(kSansFont, kLevelTitleFontSize, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(kTitleColor));
    port.setFont(font);
    const int32 align = port.getStringWidth(path.wideText()) > kTitleWidth ? 0x2 : 0x1;
    drawPanelText(port, path.wideText(), offsetRect(m_title, 0, v), align);
}

void ListBoxPopupScroll::drawListBack(UDrawDevice& port, const Rect& home, int32 dx)
{
    if (m_listBack)
        port.drawBitmapAt(m_listBack.get(), Point(home.left + dx, home.top), 0);
}

void ListBoxPopupScroll::placeList(ListBox* list, const Rect& home, int32 dx)
{
    if (list)
        list->setRect(URect(offsetRect(home, dx, 0)), false);
}

// The offset d shrinks to 0 as the slide ends. Descending at progress 0.25 it is 144, so the new
// left list stands 144 right of home and the outgoing one 48 left of it. Ascending it is -144, and
// the outgoing list stands 48 right of the second column.
void ListBoxPopupScroll::drawSlide(UDrawDevice& port)
{
    Rect savedClip;
    port.getClipRect(savedClip);
    // Lists partly beyond the two columns must not paint over their surroundings.
    Rect clip = firstRect();
    clip.join(secondRect());
    port.setClipRect(clip);
    if (!m_slideBack) {
        const int32 d = int32((1 - m_slideProgress) * kColumnPitch);
        drawListBack(port, firstRect(), d - kColumnPitch);
        drawListBack(port, firstRect(), d);
        drawListBack(port, secondRect(), d);
        placeList(m_first.get(), firstRect(), d);
        placeList(m_second.get(), secondRect(), d);
        placeList(m_outgoing.get(), firstRect(), d - kColumnPitch);
    } else {
        const int32 d = int32((m_slideProgress - 1) * kColumnPitch);
        drawListBack(port, firstRect(), d);
        drawListBack(port, secondRect(), d);
        drawListBack(port, secondRect(), d + kColumnPitch);
        placeList(m_first.get(), firstRect(), d);
        placeList(m_second.get(), secondRect(), d);
        placeList(m_outgoing.get(), secondRect(), d + kColumnPitch);
    }
    m_first->draw(port);
    m_second->draw(port);
    if (m_outgoing)
        m_outgoing->draw(port);
    port.setClipRect(savedClip);
}

// The header comes before the background, so that the part still pushed down is covered by it.
void ListBoxPopupScroll::drawPopup(UDrawDevice& port)
{
    if (!m_levelTitles.empty() || m_sliding)
        drawHeader(port);
    drawBackground(port);
    if (m_sliding) {
        drawSlide(port);
        return;
    }
    drawListBack(port, firstRect(), 0);
    drawListBack(port, secondRect(), 0);
    m_first->draw(port);
    m_second->draw(port);
}

void ListBoxPopupScroll::onOpen()
{
    m_shown = true;
    m_first->setRect(URect(firstRect()), false);
    m_second->setRect(URect(secondRect()), false);
    setColumnHighlights();
    m_first->show();
    m_second->show();
}

// May come in mid-slide, so the slide is dropped without endSlide; onOpen puts the lists back in
// place.
void ListBoxPopupScroll::onClose()
{
    m_shown = false;
    m_sliding = false;
    m_slideTimer->stop();
    if (m_outgoing)
        m_outgoing->hide();
    m_outgoing = nullptr;
    m_first->hide();
    m_second->hide();
    m_parentHeld = false;
    m_parentRequested = false;
    m_levelChosen.clear();
    m_levelLists.clear();
    m_levelTitles.clear();
}

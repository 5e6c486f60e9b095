/*
 * Keeps a list of panes, puts the selected one into the view tree and draws a strip of equally
 * wide tabs for all of them. Clicks, Ctrl+Tab, the attached value and changes to the list all lead
 * to selectPane, which swaps the subview and then updates index and value. The tab geometry is
 * cached by updateTabs and shared by drawing and hit testing, so it has to be refreshed when
 * panes, titles or size change. It is computed only while the window is open.
 */
#include "ui/views/panes/UMultiPane.h"

#include "base/core/geometry/Rect.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/graphics/text/TextFitting.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/AttachedFrame.h"
#include "ui/views/window/UWindow.h"
#include "ui/views/window/UWindowUpdateCollector.h"

#include <algorithm>

namespace Quillmark {

namespace {

// The room the tabs take from the panes: the tab height and a gap of 2.
constexpr int32 kPaneTabGap = 2;
// Padding of a measured tab round its title, and the strip's insets beside a frame.
constexpr int32 kPaneTabPadding = 18;
constexpr int32 kPaneStripLeft = 6;
constexpr int32 kPaneStripRightInset = 12;
// The inset of a shortened title inside its tab.
constexpr int32 kPaneTitleInset = 2;

} // namespace

UMultiPane::UMultiPane(const URect& frame, uint32 style)
    : UView(frame, nullptr)
    , m_style(style)
{
    updateClientRect();
    setWantsFocus(true);
}

UMultiPane::UMultiPane(const UMultiPane& other)
    : UView(other)
    , m_panes(other.m_panes)
    , m_style(other.m_style)
    , m_tabWidth(other.m_tabWidth)
    , m_fixedTabWidth(other.m_fixedTabWidth)
    , m_tabStrip(other.m_tabStrip)
    , m_activeIndex(other.m_activeIndex)
{
    // m_value is left out of the initialisers so that setValue finds no old value and registers
    // the copy as a dependent of its own.
    setValue(other.m_value);
}

UMultiPane::~UMultiPane()
{
    // The value may outlive this view and must not go on notifying it.
    if (m_value)
        m_value->removeDependent(this);
}

UView* UMultiPane::getPane(int32 index) const
{
    return index >= 0 && index < getPaneCount() ? m_panes[size_t(index)].get() : nullptr;
}

int32 UMultiPane::indexOfPane(const UView* view) const
{
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].get() == view)
            return int32(i);
    return -1;
}

void UMultiPane::setValue(UValue* value)
{
    if (m_value)
        m_value->removeDependent(this);
    m_value = value;
    if (!m_value)
        return;
    // The maximum is raised before the index is stored, so that the index lies within the value's
    // range. Registering comes last, which keeps this view from being notified of its own initial
    // setting.
    fitValueMaximum();
    if (m_activeIndex >= 0)
        m_value->setValue(m_activeIndex);
    m_value->addDependent(this);
}

// The maximum is only ever raised: with 4 panes a maximum of 1 becomes 3, while one of 10 stays,
// also after panes are removed.
void UMultiPane::fitValueMaximum()
{
    if (m_value && m_value->getMax() < getPaneCount() - 1)
        m_value->setMax(getPaneCount() - 1);
}

void UMultiPane::notify(CmObject* sender, int32 message)
{
    if (!m_value || sender != m_value.get() || message != UValue::kChanged)
        return;
    // Ends the loop between view and value: selectPane sets m_activeIndex before the value, so the
    // notification it causes finds both equal and stops here.
    if (m_value->getValue() == m_activeIndex)
        return;
    selectPane(m_value->getValue());
    invalidateFrame();
}

bool UMultiPane::addSubview(UView* view)
{
    if (!view)
        return false;
    m_panes.push_back(adoptRef(view));
    // The pane must already be in the list, because selectPane does nothing while the list is
    // empty.
    if (m_activeIndex < 0 && !(m_style & kRespectValue))
        selectPane(0);
    updateTabs();
    fitValueMaximum();
    return true;
}

bool UMultiPane::removeSubview(UView* view)
{
    int32 index = indexOfPane(view);
    if (index < 0)
        return false;
    // The list's reference goes to the caller.
    view->addRef();
    m_panes.erase(m_panes.begin() + index);
    // A shown pane carries a second reference, the one selectPane added for the view tree, and it
    // is released here. The index is reset to -1 because selectPane(0) would otherwise return
    // early when pane 0 was the one removed.
    if (index == m_activeIndex) {
        UView::removeSubview(view);
        view->release();
        m_activeIndex = -1;
        if (!m_panes.empty())
            selectPane(0);
    } else if (index < m_activeIndex) {
        // The shown pane has moved down one place: with pane 2 shown, removing pane 0 makes it
        // pane 1.
        --m_activeIndex;
    }
    updateTabs();
    return true;
}

void UMultiPane::selectPane(int32 index)
{
    if (index == m_activeIndex || m_panes.empty())
        return;
    UWindowUpdateCollector collector(this, UWindowUpdateCollector::kRedraw);
    // The base class methods are called explicitly, since this class's own overrides would change
    // the pane list. Each shown pane holds one reference for the view tree, added below and
    // released here, while the list's reference keeps it alive.
    while (UView* shown = getFirstSubview()) {
        UView::removeSubview(shown);
        shown->release();
    }
    if (UView* pane = getPane(index)) {
        pane->addRef();
        UView::addSubview(pane);
        FMessage message("SetActivePane");
        message.setObject("View", pane, false);
        message.setInt("Index", index);
        pane->handleMessage(message);
    }
    // An index outside the panes is still stored and passed to the value; merely no pane is shown.
    // The index must be set before the value, as notify compares the two.
    m_activeIndex = index;
    if (m_value)
        m_value->setValue(index);
}

bool UMultiPane::onKeyDown(const UKeyCode& key)
{
    bool ctrlTab = key.virtualKey == UKeyCode::kTabKey && (key.modifiers & UKeyCode::kCtrl);
    if (!ctrlTab || m_panes.empty())
        return UView::onKeyDown(key);
    int32 count = getPaneCount();
    // Stepping back adds count - 1 instead of subtracting 1, because the remainder of a negative
    // number is negative in C++. With 3 panes and pane 0 active, (0 + 2) % 3 gives pane 2.
    int32 step = (key.modifiers & UKeyCode::kShift) ? count - 1 : 1;
    selectPane((m_activeIndex + step) % count);
    invalidateFrame();
    return true;
}

bool UMultiPane::onMouseDown(UPoint& p)
{
    if (UView::onMouseDown(p))
        return true;
    const Rect& client = getClientRect();
    // Converts from client to frame coordinates, in which the tab strip is kept: with a client top
    // of 22, a y of -10 becomes 12.
    UPoint framePoint(p.x + client.left, p.y + client.top);
    return onFrameMouseDown(framePoint);
}

bool UMultiPane::onFrameMouseDown(UPoint& p)
{
    if (m_value && !m_value->isEnabled())
        return true;
    // A width of 0, as before the first updateTabs, would divide by zero below. The left edge
    // needs its own test because integer division rounds towards zero and would count a point just
    // left of the strip as tab 0.
    if (m_tabWidth <= 0 || p.y < m_tabStrip.top || p.y >= m_tabStrip.bottom || p.x < m_tabStrip.left)
        return false;
    // With the strip starting at 6 and tabs 80 wide, x = 170 gives 164 / 80 = 2, the third tab.
    int32 index = (p.x - m_tabStrip.left) / m_tabWidth;
    if (index >= getPaneCount())
        return false;
    selectPane(index);
    invalidateFrame();
    if (UWindow* window = getWindow())
        window->redrawNow();
    return true;
}

bool UMultiPane::attached(UView* parent)
{
    // With kRespectValue, addSubview shows nothing, so the value's pane is selected here.
    if ((m_style & kRespectValue) && m_value)
        selectPane(m_value->getValue());
    updateTabs();
    // The active pane gets this message on each attachment, also when selectPane above had nothing
    // to change or has just sent its own.
    if (UView* shown = getPane(m_activeIndex)) {
        FMessage message("SetActivePane");
        message.setInt("Index", m_activeIndex);
        message.setInt("onAttach", 1);
        shown->handleMessage(message);
    }
    return UView::attached(parent);
}

void UMultiPane::updateTabs()
{
    UWindow* window = getWindow();
    if (!window || !window->isWindowOpen() || (m_style & kHideTabs))
        return;
    m_tabWidth = measureTabWidth();
    UScheme* scheme = getScheme();
    int32 tabHeight = scheme ? scheme->getMetric(UScheme::kTabHeight) : 0;
    const Rect& frame = getFrame();
    bool framed = !(m_style & kHideFrame);
    m_tabStrip.left = framed ? kPaneStripLeft : 0;
    m_tabStrip.right = width(frame) - (framed ? kPaneStripRightInset : 0);
    if (m_style & kTabsTop) {
        m_tabStrip.top = 0;
        m_tabStrip.bottom = tabHeight;
    } else {
        // Without kTabsTop the strip lies at the bottom edge, even if kTabsBottom is not set.
        m_tabStrip.bottom = height(frame);
        m_tabStrip.top = m_tabStrip.bottom - tabHeight;
    }
}

int32 UMultiPane::measureTabWidth()
{
    // A fixed width is used as it is, even if the tabs then exceed the frame.
    if (m_fixedTabWidth > 0)
        return m_fixedTabWidth;
    UScheme* scheme = getScheme();
    UFont font = scheme ? scheme->getFont(UScheme::kTabFont) : UFont();
    // Titles are measured in bold because the active tab is drawn bold, so tab widths do not
    // change with the selection.
    font.setStyle(UFont::kBold);
    int32 widest = 0;
    for (const OPtr<UView>& pane : m_panes)
        widest = std::max(widest, font.getStringWidth(pane->getName().wideText()));
    if (widest != 0)
        widest += kPaneTabPadding;
    int32 frameWidth = width(getFrame());
    // Tabs that do not fit share the frame equally: five tabs of 80 in a frame 300 wide shrink to
    // 60 each, and drawTabs shortens the titles.
    if (!m_panes.empty() && frameWidth < getPaneCount() * widest)
        widest = frameWidth / getPaneCount();
    return widest;
}

// With a tab height of 20, tabs on top move the client top to 22. Without a scheme only the gap is
// reserved.
void UMultiPane::updateClientRect()
{
    const Rect& frame = getFrame();
    Rect client(0, 0, width(frame), height(frame));
    UScheme* scheme = getScheme();
    int32 tabRoom = (scheme ? scheme->getMetric(UScheme::kTabHeight) : 0) + kPaneTabGap;
    if (m_style & kTabsTop)
        client.top += tabRoom;
    else if (m_style & kTabsBottom)
        client.bottom -= tabRoom;
    setClientRectValue(client);
}

void UMultiPane::onSize(const URect& oldClient)
{
    if (hasFlags(kChildLayoutLocked))
        return;
    int32 oldTabWidth = m_tabWidth;
    updateTabs();
    updateClientRect();
    if (oldTabWidth != m_tabWidth)
        invalidateFrame();
    int32 dw = getWidth() - width(oldClient);
    int32 dh = getHeight() - height(oldClient);
    // Hidden panes are resized too, so that they already fit when they are selected later.
    for (const OPtr<UView>& pane : m_panes) {
        Rect frame = attachedFrame(pane->getFrame(), pane->getFlags(), dw, dh);
        if (frame != Rect(pane->getFrame()))
            pane->setSize(URect(frame), pane->isVisible());
    }
    changed(11);
}

bool UMultiPane::autoSize(int32 extraWidth, int32 extraHeight)
{
    if (m_style & kSkipResize)
        return UView::autoSize(extraWidth, extraHeight);
    if (m_panes.empty())
        return false;
    // The content covers the whole row of tabs and every pane, not just the shown one, so the size
    // does not depend on the selection.
    Rect content(0, 0, getPaneCount() * m_tabWidth, 0);
    for (const OPtr<UView>& pane : m_panes)
        content.join(pane->getFrame());
    return autoSizeToContent(content, extraWidth, extraHeight);
}

UBrush UMultiPane::getBackgroundBrush()
{
    UScheme* scheme = getScheme();
    return scheme ? scheme->getBrush(UScheme::kWindowBack) : UBrush();
}

bool UMultiPane::drawBackground(const URect&)
{
    UScheme* scheme = getScheme();
    if (!scheme)
        return true;
    UDrawPort port(this);
    port.attachToView();
    const Rect& frame = getFrame();
    Rect r(0, 0, width(frame), height(frame));
    int32 tabHeight = scheme->getMetric(UScheme::kTabHeight);
    // Only the tab height is taken off, not the gap, so the frame meets the tabs while the panes
    // start 2 pixels further in.
    if (m_style & kTabsTop)
        r.top += tabHeight;
    else if (m_style & kTabsBottom)
        r.bottom -= tabHeight;
    if (!(m_style & kHideFrame)) {
        int32 element = (m_style & kTabsTop) ? UScheme::kFrameUntitledGroup : UScheme::kFrameUntitledGroup2;
        scheme->drawFrame(port, URect(r), element, nullptr);
    }
    // Tabs are drawn after the frame because they reach over its edge by the scheme's overlap.
    if (!(m_style & kHideTabs))
        drawTabs(port, *scheme);
    return true;
}

void UMultiPane::drawTabs(UDrawPort& port, UScheme& scheme)
{
    bool top = m_style & kTabsTop;
    Rect r = m_tabStrip;
    int32 overlap = scheme.getMetric(UScheme::kTabOverlap);
    // The overlap extends the tabs towards the panes: a top strip from 0 to 20 with an overlap of
    // 2 is drawn from 0 to 22. Hit testing still uses the unextended m_tabStrip.
    if (top)
        r.bottom += overlap;
    else
        r.top -= overlap;
    r.right = r.left + m_tabWidth;
    UFont font = scheme.getFont(UScheme::kTabFont);
    font.setColor(scheme.getColor(UScheme::kLabelColor));
    for (int32 i = 0; i < getPaneCount(); ++i) {
        bool active = i == m_activeIndex;
        int32 element = top ? (active ? UScheme::kFrameTabSelected : UScheme::kFrameTab)
                            : (active ? UScheme::kFrameBottomTabSelected : UScheme::kFrameBottomTab);
        scheme.drawFrame(port, URect(r), element, nullptr);
        font.setStyle(active ? UFont::kBold : 0);
        // The font has to be set before the title is measured, since bold and normal text differ
        // in width.
        port.setFont(font);
        String title = m_panes[size_t(i)]->getName();
        if (port.getStringWidth(title.wideText()) <= width(r)) {
            port.drawString(title.wideText(), r, 0, 0);
        } else {
            Rect inner = r;
            inner.inset(kPaneTitleInset, 0);
            // Shortens the local title; the pane keeps its full name.
            fitText(port, title, inner, TextFitMode::kAuto);
            port.drawString(title.wideText(), inner, 0x1, 0);
        }
        r.left += m_tabWidth;
        r.right += m_tabWidth;
    }
}

} // namespace Quillmark

/*
 * Builds the control-room tabs and their button row, then keeps the buttons in step with the
 * current tab and the panel-live flag. The radio group is given the tab view's own tabValue, while
 * selectTab and showTabButtons decide which of the two buttons sharing the third column is
 * visible. selectTab swaps that pair as the tab changes; showTabButtons works out the whole row
 * again when the live flag flips. Both reach the buttons through pointers that createContent
 * fills, so createContent has to run first.
 */
#include "extension/panel/pages/controlroom/ControlRoomView.h"

#include "extension/panel/pages/controlroom/ControlRoomInsertView.h"
#include "extension/panel/pages/controlroom/ControlRoomMainView.h"
#include "extension/panel/pages/controlroom/ControlRoomPlugInView.h"
#include "extension/panel/pages/controlroom/ControlRoomSpeakerControlView.h"
#include "extension/panel/base/ViewManager.h"

#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/controls/radio/URadioGroup.h"
#include "ui/graphics/UBitmap.h"

#include "base/runtime/valueobjects/UIntValue.h"

using namespace Quillmark;

namespace {

// The tab buttons' row, and each button's place in it (the plug-in button on the insert
// button's).
constexpr int32 kTabRowLeft = 564;
constexpr int32 kTabButtonWidth = 77;
constexpr int32 kTabButtonHeight = 42;
constexpr int32 kTabRowWidth = 231;
// Columns are relative to the group, not the page: index 1 stands at 77, and indexes 2 and 3 both
// at 154. Three columns of 77 make the row's 231.
constexpr int32 kTabButtonColumn[ControlRoomView::kTabCount] { 0, 1, 2, 2 };
constexpr const char8* kTabButtonBitmap[ControlRoomView::kTabCount] { "tab_controlroom_main",
    "tab_controlroom_speakercontrol", "tab_controlroom_insert", "tab_controlroom_insertplugin" };

} // namespace

ControlRoomView::ControlRoomView(
    ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager)
    : TouchPanelTabView(viewManager, hostContext, model, displayManager, nullptr, kTabCount)
{
}

ControlRoomView::~ControlRoomView() = default;

UBitmapCheckBox* ControlRoomView::tabButton(int32 index) const
{
    QM_ASSERT(index >= 0 && index < kTabCount, "a control-room tab");
    return m_tabButtons[index];
}

TouchPanelView* ControlRoomView::makeTabPage(int32 index)
{
    if (index == kMainTab)
        return new ControlRoomMainView(viewManager(), hostContext(), model(), displayManager());
    if (index == kSpeakerControlTab)
        return new ControlRoomSpeakerControlView(viewManager(), hostContext(), model(), displayManager(),
            viewManager() ? viewManager()->speakerRacks() : nullptr);
    if (index == kInsertTab)
        return new ControlRoomInsertView(
            viewManager(), hostContext(), model(), displayManager(), this, m_channelSelect.get());
    if (index == kInsertPlugInTab)
        return new ControlRoomPlugInView(
            viewManager(), hostContext(), model(), displayManager(), this, m_channelSelect.get());
    return nullptr;
}

void ControlRoomView::createContent()
{
    // Must exist before the loop below, because makeTabPage hands this pointer to the insert and
    // plug-in tabs.
    m_channelSelect = adoptRef(new UIntValue(0, kChannelCount - 1));
    for (int32 index = 0; index < kTabCount; ++index) {
        if (TouchPanelView* tab = makeTabPage(index))
            addTabAt(index, tab);
    }
    auto* group = new URadioGroup(URect(kTabRowLeft, 0, kTabRowLeft + kTabRowWidth, kTabButtonHeight), nullptr, tabValue(), 0, -1);
    for (int32 index = 0; index < kTabCount; ++index) {
        const int32 left = kTabButtonColumn[index] * kTabButtonWidth;
        const URect rect(left, 0, left + kTabButtonWidth, kTabButtonHeight);
        m_tabButtons[index] = new UBitmapCheckBox(rect, nullptr, nullptr, getPanelBitmap(*this, kTabButtonBitmap[index]));
        if (index == kInsertPlugInTab)
            m_tabButtons[index]->hide();
        group->addSubview(m_tabButtons[index]);
    }
    addSubview(group);
    TouchPanelTabView::createContent();
}

bool ControlRoomView::selectNextTab()
{
    const int32 current = currentIndex();
    // The insert tab wraps to the minimum although the plug-in tab follows it by index; a current
    // index at the maximum wraps as well.
    if (current != kInsertTab && current < tabValue()->getMax())
        return selectTab(current + 1);
    return selectTab(tabValue()->getMin());
}

bool ControlRoomView::selectTab(int32 index)
{
    const int32 current = currentIndex();
    // While the panel is not live the buttons stay hidden, so nothing is swapped here;
    // showTabButtons picks the right one of the pair when the flag returns.
    if (index != current && m_panelLive) {
        if (current == kInsertPlugInTab) {
            m_tabButtons[kInsertTab]->show();
            m_tabButtons[kInsertPlugInTab]->hide();
        }
        if (index == kInsertPlugInTab) {
            m_tabButtons[kInsertPlugInTab]->show();
            m_tabButtons[kInsertTab]->hide();
        }
    }
    return TouchPanelTabView::selectTab(index);
}

void ControlRoomView::showTabButtons()
{
    // With the plug-in tab current, buttons 0, 1 and 3 are shown; with another tab, 0, 1 and 2;
    // with the panel not live, none.
    const bool onPlugIn = currentIndex() == kInsertPlugInTab;
    for (int32 index = 0; index < kTabCount; ++index) {
        bool shown = m_panelLive;
        if (index == kInsertTab)
            shown = shown && !onPlugIn;
        if (index == kInsertPlugInTab)
            shown = shown && onPlugIn;
        if (shown)
            m_tabButtons[index]->show();
        else
            m_tabButtons[index]->hide();
    }
}

void ControlRoomView::setAvailable(bool live)
{
    if (live != m_panelLive) {
        // The flag is stored before showTabButtons, which reads it. A repeated call with the same
        // state skips this block but still reaches the base class.
        m_panelLive = live;
        showTabButtons();
        if (isActive() && viewManager())
            viewManager()->invalidRect(URect());
        setSuspended(!live);
    }
    TouchPanelTabView::setAvailable(live);
}

void ControlRoomView::deactivate()
{
    TouchPanelTabView::deactivate();
    // Runs after the base class has deactivated the page, so the return to the insert tab, with
    // its button swap, is not seen as a tab change on an active page.
    if (currentIndex() == kInsertPlugInTab)
        selectTab(kInsertTab);
}

bool ControlRoomView::draw(const URect& update)
{
    return drawWhileLive(update, m_panelLive);
}

bool ControlRoomView::onMouseDown(UPoint& p)
{
    return touchWhileLive(p, m_panelLive);
}

void ControlRoomView::addTabOverlay(UView* view) { addSubview(view); }

// The parent test comes first, so a view that belongs elsewhere never reaches removeSubview.
bool ControlRoomView::removeTabOverlay(UView* view) { return view->getParent() == this && removeSubview(view); }

/*
 * Builds the setup page's tabs from one constant table, so that a tab's button and its page stay
 * in step by index. createContent turns each row into a page and a button; the radio group holding
 * the buttons works on the tab base's tab value, so its choice is the tab index. setAvailable
 * keeps the live flag that draw and onMouseDown then consult.
 */
#include "extension/panel/pages/setup/SetupView.h"

#include "extension/panel/base/ViewManager.h"
#include "extension/panel/pages/setup/SetupPage1View.h"
#include "extension/panel/pages/setup/SetupPage2View.h"
#include "extension/panel/pages/setup/SetupPage3View.h"

#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/controls/radio/URadioGroup.h"
#include "ui/graphics/UBitmap.h"

#include "base/runtime/valueobjects/UIntValue.h"

using namespace Quillmark;

namespace {

using TabMaker = TouchPanelView* (*)(ViewManager* manager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager);

// A constructor has no address, so this wrapper gives each page class a plain function for the
// table to point to.
template<class Tab>
TouchPanelView* makeTab(
    ViewManager* manager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager)
{
    return new Tab(manager, hostContext, model, displayManager);
}

// One row a tab, in tab order: its button's bitmap and the maker of its page.
struct SetupTab {
    const char8* buttonBitmap;
    TabMaker make;
};

// Rows beyond kTabCount do not compile, but a missing row would leave a null maker for
// createContent to call. A change of the tab count needs both places changed.
constexpr SetupTab kSetupTabs[SetupView::kTabCount] {
    { "setup_tab_p1", &makeTab<SetupPage1View> },
    { "setup_tab_p2", &makeTab<SetupPage2View> },
    { "setup_tab_p3", &makeTab<SetupPage3View> },
};

// The tab buttons' row at the top right of the panel.
constexpr int32 kTabRowLeft = 564;
constexpr int32 kTabButtonWidth = 77;
constexpr int32 kTabButtonHeight = 42;

} // namespace

SetupView::SetupView(
    ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager)
    : TouchPanelTabView(viewManager, hostContext, model, displayManager, nullptr, kTabCount)
{
}

SetupView::~SetupView() = default;

UBitmapCheckBox* SetupView::tabButton(int32 index) const
{
    QM_ASSERT(index >= 0 && index < kTabCount, "a setup tab");
    return m_tabButtons[index];
}

void SetupView::createContent()
{
    for (int32 index = 0; index < kTabCount; ++index)
        addTabAt(index, kSetupTabs[index].make(viewManager(), hostContext(), model(), displayManager()));
    // The three buttons span 564 to 795 across; inside the group their rectangles start again from
    // 0: 0 to 77, 77 to 154 and 154 to 231.
    const URect row(kTabRowLeft, 0, kTabRowLeft + kTabCount * kTabButtonWidth, kTabButtonHeight);
    auto* group = new URadioGroup(row, nullptr, tabValue(), 0, -1);
    for (int32 index = 0; index < kTabCount; ++index) {
        const int32 left = index * kTabButtonWidth;
        m_tabButtons[index] = new UBitmapCheckBox(URect(left, 0, left + kTabButtonWidth, kTabButtonHeight), nullptr,
            nullptr, getPanelBitmap(*this, kSetupTabs[index].buttonBitmap));
        group->addSubview(m_tabButtons[index]);
    }
    addSubview(group);
    TouchPanelTabView::createContent();
}

void SetupView::setAvailable(bool live)
{
    // The flag starts true, so a first call with true skips this block and only passes the flag
    // on.
    if (live != m_panelLive) {
        m_panelLive = live;
        for (UBitmapCheckBox* button : m_tabButtons) {
            if (live)
                button->show();
            else
                button->hide();
        }
        if (isActive() && viewManager())
            viewManager()->invalidRect(URect());
        setSuspended(!live);
    }
    TouchPanelTabView::setAvailable(live);
}

bool SetupView::draw(const URect& update)
{
    return drawWhileLive(update, m_panelLive);
}

bool SetupView::onMouseDown(UPoint& p)
{
    return touchWhileLive(p, m_panelLive);
}

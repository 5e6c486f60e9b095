/*
 * Assembles the transport page from its tabs and a row of radio buttons that share the page's tab
 * value. The first host gets an additional ADR tab between marker and overview, so the tab count,
 * the button table and the overview's index all depend on the same host test and must agree. The
 * ADR button is remembered, because its enabled state decides whether stepping through the tabs
 * stops at that tab.
 */
#include "extension/panel/pages/transport/TransportView.h"

#include "extension/panel/pages/transport/TransportADRView.h"
#include "extension/panel/pages/transport/TransportMainView.h"
#include "extension/panel/pages/transport/TransportMarkerView.h"
#include "extension/panel/pages/transport/TransportOverviewView.h"
#include "extension/panel/base/ViewManager.h"

#include "extension/device/encode/IUnitCommunication.h"

#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/controls/radio/URadioGroup.h"
#include "ui/graphics/UBitmap.h"

#include "base/runtime/valueobjects/UIntValue.h"

#include <array>

using namespace Quillmark;

namespace {

// The tab buttons in row order (main, marker, ADR, overview), with the first host and with
// another; panel coordinates.
struct TransportTabButton {
    URect rect;
    const char8* bitmap;
};
// A button's position in the table is its tab index; createButtons relies on this to find the ADR
// button.
const std::array<TransportTabButton, 4> kFirstHostTabButtons { {
    { { 487, 0, 564, 42 }, "trans_main_tab" },
    { { 564, 0, 641, 42 }, "trans_marker_tab" },
    { { 641, 0, 718, 42 }, "trans_adr_tab" },
    { { 718, 0, 795, 42 }, "trans_overview_tab" },
} };
const URect kFirstHostTabRow { 487, 0, 795, 42 };
// These buttons take the last three places of the four-button row, so the overview button is at
// 718..795 with either host.
const std::array<TransportTabButton, 3> kOtherHostTabButtons { {
    { { 564, 0, 641, 42 }, "trans_main_tab" },
    { { 641, 0, 718, 42 }, "trans_marker_tab" },
    { { 718, 0, 795, 42 }, "trans_overview_tab" },
} };
const URect kOtherHostTabRow { 564, 0, 795, 42 };

// A free function, because the constructor needs the answer for its base class before the object's
// own methods can be used. No view manager counts as another host.
bool transportFirstHost(ViewManager* viewManager)
{
    return viewManager && viewManager->hostProduct() == IUnitCommunication::HostProductKind::kTessly;
}

} // namespace

TransportView::TransportView(
    ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager)
    : TouchPanelTabView(viewManager, hostContext, model, displayManager, nullptr,
        transportFirstHost(viewManager) ? int32(kFirstHostTabButtons.size()) : int32(kOtherHostTabButtons.size()))
{
}

TransportView::~TransportView() = default;

bool TransportView::isFirstHost() const
{
    return transportFirstHost(viewManager());
}

int32 TransportView::overviewTab() const
{
    // Without the ADR tab the overview directly follows the marker tab, which keeps the indices
    // free of gaps.
    return isFirstHost() ? kAdrTab + 1 : kMarkerTab + 1;
}

void TransportView::createContent()
{
    addTransportTab(kMainTab, new TransportMainView(viewManager(), hostContext(), model(), displayManager()));
    addTransportTab(kMarkerTab, new TransportMarkerView(viewManager(), hostContext(), model(), displayManager()));
    if (isFirstHost())
        addTransportTab(kAdrTab, new TransportADRView(viewManager(), hostContext(), model(), displayManager()));
    addTransportTab(overviewTab(), new TransportOverviewView(viewManager(), hostContext(), model(), displayManager()));
    createButtons();
    TouchPanelTabView::createContent();
}

void TransportView::createButtons()
{
    const bool firstHost = isFirstHost();
    const URect row = firstHost ? kFirstHostTabRow : kOtherHostTabRow;
    OPtr<URadioGroup> group = adoptRef(new URadioGroup(row, nullptr, tabValue(), 0, -1));
    auto add = [&](const TransportTabButton& spec) {
        // Buttons are placed relative to the group, so the row's origin is subtracted: the ADR
        // button at 641..718 in a row from 487 lands at 154..231.
        const URect rect(spec.rect.left - row.left, spec.rect.top - row.top, spec.rect.right - row.left,
            spec.rect.bottom - row.top);
        OPtr<UBitmapCheckBox> button
            = UBitmapCheckBox::makeRadio(rect, nullptr, nullptr, getPanelBitmap(*this, spec.bitmap));
        button->setWantsFocus(false);
        // The local pointer releases its reference when the lambda ends. The additional one stays
        // with the group and keeps the returned raw pointer usable.
        button->addRef();
        group->addSubview(button.get());
        return button.get();
    };
    if (firstHost) {
        for (size_t index = 0; index < kFirstHostTabButtons.size(); ++index) {
            UBitmapCheckBox* button = add(kFirstHostTabButtons[index]);
            // Only the first host's row sets this pointer, so its users test it before use.
            if (int32(index) == kAdrTab)
                m_adrButton = button;
        }
    } else {
        for (const TransportTabButton& spec : kOtherHostTabButtons)
            add(spec);
    }
    group->addRef();
    addSubview(group.get());
}

// Steps to the following tab and wraps from the last to the first. From the marker tab it goes
// straight to the overview while the ADR button is disabled.
bool TransportView::selectNextTab()
{
    const int32 current = currentIndex();
    if (current == kMarkerTab && m_adrButton && !m_adrButton->isValueEnabled() && isFirstHost())
        return selectTab(overviewTab());
    if (current < tabValue()->getMax())
        return selectTab(current + 1);
    return selectTab(tabValue()->getMin());
}

void TransportView::setAvailable(bool available)
{
    if (m_adrButton && isFirstHost()) {
        // The ADR tab is left before its button is disabled, so the page does not stay on a tab
        // that can no longer be chosen. When it becomes available again, only the button is
        // enabled and the current tab stays.
        if (!available && currentIndex() == kAdrTab)
            selectTab(kMainTab);
        m_adrButton->setValueEnabled(available);
    }
    TouchPanelTabView::setAvailable(available);
}

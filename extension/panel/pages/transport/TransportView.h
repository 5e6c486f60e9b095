#pragma once

#include "extension/panel/base/TouchPanelTabView.h"

#include "base/core/object/OPtr.h"

namespace Quillmark {
class UBitmapCheckBox;
} // namespace Quillmark

// Page 11 of the touch panel: the host's transport in tabs chosen by a row of tab buttons:
// the main tab (0), the marker tab (1), with the first host the ADR tab (2), and the overview
// tab (3, or 2 with another host). The ADR tab's button follows the availability flag; while
// it is disabled the unit's page button passes the ADR tab by.
//
// Rules of use: the view manager constructs it, calls createContent, hides it and shows it
// under page id 11. Tabs register under their ids with addTransportTab before this class's
// createContent ends, or later; an id without a tab is refused by selectTab. Main thread only.
class TransportView : public TouchPanelTabView {
    QM_CLASS(TransportView, TouchPanelTabView)
public:
    static constexpr Quillmark::int32 kPageId = 11;
    static constexpr Quillmark::int32 kMainTab = 0;
    static constexpr Quillmark::int32 kMarkerTab = 1;
    // With the first host only.
    static constexpr Quillmark::int32 kAdrTab = 2;

    TransportView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager);
    ~TransportView() override;

    // The tabs, the tab buttons, then the tab base's (tab 0 is shown).
    void createContent() override;
    // The next tab after the current one, passing a disabled ADR tab by; after the last the
    // first.
    bool selectNextTab() override;
    // Enables or disables the ADR tab's button (leaving the ADR tab first), then the tabs.
    void setAvailable(bool available) override;

    // Adds a tab page (taking over the caller's reference) under id.
    void addTransportTab(Quillmark::int32 id, TouchPanelView* tab) { addTabAt(id, tab); }
    // The overview tab's id for this page's host.
    Quillmark::int32 overviewTab() const;
    // The ADR tab's button; null with another host.
    Quillmark::UBitmapCheckBox* adrButton() const { return m_adrButton; }

private:
    bool isFirstHost() const;
    void createButtons();

    // The view tree holds it.
    Quillmark::UBitmapCheckBox* m_adrButton = nullptr;
};

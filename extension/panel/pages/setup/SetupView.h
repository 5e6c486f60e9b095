#pragma once

#include "extension/panel/base/TouchPanelTabView.h"

namespace Quillmark {
class UBitmapCheckBox;
} // namespace Quillmark

// Page 0 of the touch panel, the panel setup: three tab pages of console settings under a
// row of three tab buttons at the top right. The page draws nothing of its own; each tab
// page draws its full background. While the panel is not live the page draws black, takes
// no touch and hides its tab buttons.
//
// Rules of use: the view manager constructs the page, calls createContent once, hides it and
// shows it under page id 0 (the unit's display modes outside 1 to 10). Main thread only.
class SetupView : public TouchPanelTabView {
    QM_CLASS(SetupView, TouchPanelTabView)
public:
    static constexpr Quillmark::int32 kPageId = 0;
    static constexpr Quillmark::int32 kTabCount = 3;

    SetupView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager);
    ~SetupView() override;

    bool isPanelLive() const { return m_panelLive; }
    Quillmark::UBitmapCheckBox* tabButton(Quillmark::int32 index) const;

    // The tab pages of the tab table, the tab buttons in their radio group, then the tab
    // base's (the tab of the tab value, 0, is shown).
    void createContent() override;
    // The panel-live flag: a change shows or hides the tab buttons, redraws the active page
    // and suspends or resumes it; the tab pages get the flag in every case.
    void setAvailable(bool live) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;

private:
    bool m_panelLive = true;
    // Held by the radio group's view tree.
    Quillmark::UBitmapCheckBox* m_tabButtons[kTabCount] = {};
};

#pragma once

#include "extension/panel/base/CommandGridView.h"

// The user-assignable page of the touch panel: the command grid over banks 1 to 4 of the
// setup's "UserAssign" tree (faint numbers U1 to U24, in two blocks of twelve), two icons
// that hand the left or the right half of the shown bank to the unit's twelve hardware user
// keys (the tree's panel bank and bank side), and a panel of what each hardware key does now,
// lit while the key is held. The ADR bank (5) is shown only on a Tessly host while the panel
// is live; otherwise the panel shows bank 0. The page's label pane stays hidden.
//
// Rules of use: the view manager constructs the page, calls createContent once and activates
// and deactivates it. Main thread only.
class UserAssignableView : public CommandGridView {
    QM_CLASS(UserAssignableView, CommandGridView)
public:
    static constexpr Quillmark::int32 kPageId = 10;
    static constexpr Quillmark::int32 kLeftIconTag = 101;
    static constexpr Quillmark::int32 kRightIconTag = 102;
    static constexpr Quillmark::int32 kKeyCount = 12;
    static constexpr Quillmark::uint8 kAdrBank = 5;

    UserAssignableView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager);
    ~UserAssignableView() override;

    Quillmark::USwitch* sideIcon(bool right) const { return (right ? m_sideIconRight : m_sideIconLeft).get(); }
    // The header over the key panel ("U1-U12", "BANK2 (U13-U24)", ...); empty for none.
    Quillmark::String headerText();
    // The bank the key panel shows (0 to 5) and the first key index it shows.
    Quillmark::uint8 panelBank();
    Quillmark::int32 panelOffset();
    // The cell of hardware key k (0 to 11).
    static Quillmark::URect keyCell(Quillmark::int32 k);

    void createContent() override;
    void setAvailable(bool live) override;
    void activate() override;
    void deactivate() override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

protected:
    Quillmark::URect cellRect(Quillmark::int32 position) const override;
    const Quillmark::char8* watermarkPrefix() const override { return "U"; }
    kiv_setup::IKIV_UserAssignItem* itemAt(Quillmark::int32 bank, Quillmark::int32 position) override;
    void bankSelected() override;
    void idleRefreshed() override;
    void drawBesideGrid(const Quillmark::URect& update) override;

private:
    void refreshSideIcons();
    void sideIconTouched(bool right, bool on);
    void drawKeyPanel(const Quillmark::URect& update);

    bool m_panelLive = true;
    Quillmark::OPtr<Quillmark::USwitch> m_sideIconLeft;
    Quillmark::OPtr<Quillmark::USwitch> m_sideIconRight;
    Quillmark::IPtr<Quillmark::UBitmap> m_panelOn;
    Quillmark::IPtr<Quillmark::UBitmap> m_panelOnDark;
    Quillmark::IPtr<Quillmark::UBitmap> m_panelOff;
};

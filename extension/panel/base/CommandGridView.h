#pragma once

#include "extension/panel/base/TouchPanelView.h"
#include "extension/panel/widgets/CrossFade.h"

#include "base/core/string/String.h"

#include <vector>

class UActionSwitch;

namespace kiv_setup {
class IKIV_UserAssignItem;
}

namespace Quillmark {
class IHostServiceDirectory;
class URadioGroup;
class USwitch;
class UTimer;
} // namespace Quillmark

// The base of the pages of 24 command buttons in four banks (the edit page and the
// user-assignable page): the product-mark button that opens the master unit's setup window,
// the four bank tabs, the buttons labelled with their assigned names (or the host's names
// of their commands) and greyed while the host cannot run their commands, a press that runs
// its command from a 10 ms timer outside the control's notice (a second press before it
// fires replaces the first), a refresh every 500 ms on idle, and a cross-fade over the view
// manager's clock from the old bank's picture when the bank changes while the page is shown.
//
// Rules of use: a subclass gives the cells, the letter of the faint position numbers and the
// item of a bank and position, calls createGrid from its createContent and refreshes on its
// setup item's message. Main thread only.
class CommandGridView : public TouchPanelView {
    QM_CLASS(CommandGridView, TouchPanelView)
public:
    static constexpr Quillmark::int32 kButtonCount = 24;
    static constexpr Quillmark::int32 kBankCount = 4;
    static constexpr Quillmark::int32 kMarkTag = 100;
    static constexpr Quillmark::int32 kBankTag = 200;
    static constexpr Quillmark::int32 kPressMs = 10;
    static constexpr Quillmark::int32 kIdleRefreshMs = 500;

    CommandGridView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, const Quillmark::char8* background);
    ~CommandGridView() override;

    UActionSwitch* button(Quillmark::int32 position) const { return m_buttons[size_t(position)]; }
    const Quillmark::String& label(Quillmark::int32 position) const { return m_labels[size_t(position)]; }
    Quillmark::USwitch* markSwitch() const { return m_markSwitch.get(); }
    // The shown bank 0 to 3 (the tabs' value).
    Quillmark::int32 bank() const;
    void setBank(Quillmark::int32 bank);
    Quillmark::UTimer* pressTimer() const { return m_pressTimer.get(); }
    // The cross-fade from the bank shown before.
    const CrossFade& crossFade() const { return m_crossFade; }

    // The next bank (after the last, the first), refreshed; true.
    bool selectNextTab() override;
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    void onIdle(const Quillmark::uint32* tick) override;
    bool draw(const Quillmark::URect& update) override;

protected:
    // The cell of the position in panel coordinates.
    virtual Quillmark::URect cellRect(Quillmark::int32 position) const = 0;
    // "E" or "U": the faint number of a position is the letter and position + 1.
    virtual const Quillmark::char8* watermarkPrefix() const = 0;
    // The item of the bank (0 to 3) and position, or null.
    virtual kiv_setup::IKIV_UserAssignItem* itemAt(Quillmark::int32 bank, Quillmark::int32 position) = 0;
    // The tabs chose another bank (a touch or selectNextTab); refreshes by default.
    virtual void bankSelected() { refreshButtons(); }
    // The idle refresh has run.
    virtual void idleRefreshed() { }
    // Draws what the page shows beside the grid, under the cross-fade's picture.
    virtual void drawBesideGrid(const Quillmark::URect&) { }

    // The mark button, the tabs (skin names of the format with the bank number 1 to 4), the
    // buttons and the press timer.
    void createGrid(const Quillmark::char8* tabFormat);
    void refreshButtons();
    void executeButton(Quillmark::int32 position);
    Quillmark::IHostServiceDirectory* directory() const { return m_directory.get(); }
    bool isTessly() const;

private:
    void drawButtonTexts(const Quillmark::URect& update);

    Quillmark::OPtr<Quillmark::IHostServiceDirectory> m_directory;
    Quillmark::OPtr<Quillmark::USwitch> m_markSwitch;
    // Held by the view tree.
    Quillmark::URadioGroup* m_bankGroup = nullptr;
    std::vector<UActionSwitch*> m_buttons;
    std::vector<Quillmark::String> m_labels;
    std::vector<Quillmark::IPtr<Quillmark::UBitmap>> m_bankBitmaps;
    Quillmark::uint32 m_lastIdleTick = 0;
    Quillmark::int32 m_pendingButton = -1;
    Quillmark::OPtr<Quillmark::UTimer> m_pressTimer;
    Quillmark::int32 m_currentBank = 0;
    CrossFade m_crossFade { this };
};

#pragma once

#include "extension/panel/pages/setup/SetupTabView.h"

// Tab 2 of the panel setup page: the channel displays' off time, the dB SPL reference, the
// numeric pad's input, the fader units' MUTE / SOLO buttons (which need a linked fader unit),
// the jog wheel during playback, the SAVE button and the PC keyboard emulation. All but the
// reference are lists whose entry the page writes under the knob; the reference (70 to 90
// dB SPL, 85 at start) is the page's own number, never stored, that takes a figure from the
// unit's keypad.
//
// The reference knob's second row is a set button: its flag turning non-zero calibrates the
// master unit's "dBSPL" offset to the reference minus the control room's level now, beyond
// the item's reported range where it falls there; a level at minus infinity changes nothing. The numeric pad's row follows
// no messages and shows a change made elsewhere only on the next activation.
//
// Rules of use: those of SetupTabView.
class SetupPage3View : public SetupTabView {
    QM_CLASS(SetupPage3View, SetupTabView)
public:
    static constexpr Quillmark::int32 kRowCount = 7;
    static constexpr Quillmark::int32 kReferenceRow = 1;

    SetupPage3View(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager);
    ~SetupPage3View() override;

    Quillmark::IValue* calibrateFlag() const { return m_calibrateFlag.get(); }
    // Sets the "dBSPL" offset from the reference and the control room's level; nothing
    // without the item, the control room's channel or its level, or at minus infinity.
    void calibrateSpl();

    void createContent() override;
    void activate() override;
    void deactivate() override;
    // A change of the calibrate flag to non-zero calibrates; the rows' changes as the base's.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;

protected:
    // The reference's slot carries the set button in its second row.
    void labelSecondRow(LabelPane& pane, Quillmark::uint8 slot) override;

private:
    Quillmark::OPtr<Quillmark::IValue> m_calibrateFlag;
    Quillmark::IPtr<Quillmark::UBitmap> m_setIcon;
};

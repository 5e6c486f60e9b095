#pragma once

#include "extension/model/CR_Device.h"
#include "extension/panel/base/TouchPanelView.h"

#include "base/runtime/idle/IIdleHandler.h"

#include <array>

class NumKeyEdit;

namespace Quillmark {
class IHostIdleService;
class IHostServiceDirectory;
} // namespace Quillmark

namespace kiv_setup {
class IKIV_SetupItem;
} // namespace kiv_setup

// Tab 0 of the panel setup page: eight console settings side by side (the touch sensitivity
// of the knobs, sliders, faders and LCD; the brightness of the LEDs low and high, the OLED
// displays and the LCD screen), each shown three ways: a knob drawn from a film strip, a
// numeric field under it that takes a number from the unit's keypad, and a multi-function
// knob of the label pane that turns it.
//
// The page keeps no setting: each row mirrors its setup item in a value of its own, writes
// the item when the value changes (leaving the item's messenger group around the write, so
// that its own change does not come back) and reads the item again when the item announces a
// change. The slider and fader rows need a linked fader unit: while none is linked their
// values are disabled, their fields refuse the focus and their knobs are drawn grey; the
// link is checked at most once a second on the idle calls.
//
// Rules of use: the setup page constructs it, calls createContent once and activates it while
// it is shown; the page follows its items, values and idle calls only while active and reads
// every row again on activation. Main thread only.
class SetupPage1View : public TouchPanelView, public Quillmark::IIdleHandler, public CR_Device {
    QM_CLASS(SetupPage1View, TouchPanelView)
    QM_REFCOUNT_METHODS(TouchPanelView)
public:
    static constexpr Quillmark::int32 kRowCount = 8;
    // The unit kind of a linked fader unit among the sessions' connections.
    static constexpr Quillmark::int32 kFaderUnitKind = 48;
    // The least time between two fader-unit checks on the idle calls.
    static constexpr Quillmark::int32 kLinkCheckMs = 1000;
    // The knobs' film strip: frames of kKnobSize square, stacked.
    static constexpr Quillmark::int32 kKnobSize = 52;
    static constexpr Quillmark::int32 kKnobFrames = 120;

    SetupPage1View(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager);
    ~SetupPage1View() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // The row's mirror value and field.
    Quillmark::IValue* rowValue(Quillmark::int32 row) const;
    NumKeyEdit* rowField(Quillmark::int32 row) const;
    bool isFaderUnitLinked() const { return m_faderUnitLinked; }
    // The film-strip frame the row's knob shows: its value's position in its range.
    Quillmark::int32 knobFrame(Quillmark::int32 row) const;

    void createContent() override;
    void activate() override;
    void deactivate() override;
    // A change of a row value writes the row's item.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // An item's change message reads its row again.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool draw(const Quillmark::URect& update) override;
    // A touch on a field gives it the keypad focus; elsewhere it goes to the subviews.
    bool onMouseDown(Quillmark::UPoint& p) override;
    // IIdleHandler: the fader-unit check, at most once a second.
    void onIdle() override;
    using TouchPanelView::onIdle;

private:
    kiv_setup::IKIV_SetupItem* findItem(Quillmark::int32 row) const;
    void readRow(Quillmark::int32 row);
    void writeRow(Quillmark::int32 row);
    void setFollowing(bool join);
    // Asks the communication core whether a session holds a fader unit.
    bool checkFaderUnit() const;
    void applyFaderUnitLink(bool linked);
    void labelSlots();
    void emptyLabelSlots();
    Quillmark::int32 rowOf(Quillmark::FUnknown* changed) const;
    void invalidatePanel();

    Quillmark::OPtr<Quillmark::IHostServiceDirectory> m_directory;
    Quillmark::OPtr<Quillmark::IHostIdleService> m_idleService;
    bool m_idleRegistered = false;
    std::array<Quillmark::OPtr<Quillmark::IValue>, kRowCount> m_values;
    // Held by the page's view tree and its field list.
    std::array<NumKeyEdit*, kRowCount> m_fields {};
    Quillmark::IPtr<Quillmark::UBitmap> m_knobStrip;
    Quillmark::OPtr<Quillmark::UBitmap> m_greyKnob;
    Quillmark::int32 m_lastLinkCheck = 0;
    bool m_faderUnitLinked = false;
};

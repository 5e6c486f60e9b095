#pragma once

#include "extension/panel/widgets/PanelFade.h"

#include "ui/views/view/UView.h"

#include "base/core/object/OPtr.h"

#include <array>
#include <map>

class KIV_Model;
class NumKeyPopupView;
class ViewManager;

namespace JMU {
class MultiFunctionDisplayManager;
}

namespace Quillmark {
class IHostServiceDirectory;
class IIdleClock;
class IValue;
class UTimer;
} // namespace Quillmark

// The touch-panel side of the master unit's numeric keypad: one page per keypad mode, the
// page of the current mode taking keys and touches; opened over the touch pages with a
// kOpenFadeMs fade, closed with a kCloseFadeMs one (a reversed fade goes on from where it
// stands), the touch pages suspended while it is open. It reports the mode and the open state
// to the unit and keeps three keypad LEDs (area 12).
//
// Rules of use: the view manager owns it and hands it the keypad mode, the unit's numeric-pad
// reports and the keys of the popup's modes; the pages register under their modes after
// construction (the view manager's page table makes them). Main thread only.
class NumKeyPopup final : public Quillmark::UView {
    QM_CLASS(NumKeyPopup, UView)
public:
    static constexpr Quillmark::int32 kOpenFadeMs = 250;
    static constexpr Quillmark::int32 kCloseFadeMs = 500;
    // The mode whose page opens at once and gives the mode back when it closes.
    static constexpr Quillmark::int32 kSetMode = 5;
    // The keypad LEDs: area, elements and colours of LEDs 1 to 3.
    static constexpr Quillmark::uint8 kLedArea = 12;
    static constexpr std::array<Quillmark::uint8, 3> kLedElements { 0x13, 0x12, 0x11 };
    static constexpr std::array<Quillmark::uint8, 3> kLedColours { 3, 3, 1 };
    // The LEDs of the keypad's '-', '+' and '.' keys.
    static constexpr Quillmark::int32 kMinusLed = 1;
    static constexpr Quillmark::int32 kPlusLed = 2;
    static constexpr Quillmark::int32 kPointLed = 3;
    // LED states: off, lit dark, lit.
    static constexpr Quillmark::uint8 kLedOff = 0;
    static constexpr Quillmark::uint8 kLedDark = 1;
    static constexpr Quillmark::uint8 kLedLit = 2;
    static constexpr const Quillmark::char8* kDarkBrightness = "PanelDarkBrightness";
    static constexpr const Quillmark::char8* kBrightness = "PanelBrightness";

    NumKeyPopup(ViewManager* viewManager, Quillmark::IHostServiceDirectory* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, Quillmark::IValue* keypadModeValue);
    ~NumKeyPopup() override;

    // Adds the page of mode (taking over the caller's reference) and builds it; it replaces a
    // page of that mode that is not shown, taking the input when that page had it.
    void registerPage(Quillmark::int32 mode, NumKeyPopupView* page);
    void setMode(Quillmark::int32 mode);
    void open();
    // Without fade at once.
    void close(bool fade);
    // The unit's numeric-pad report: its mode and flag bits 0 (a page open) and 1 (the set
    // page open).
    void setPadMode(Quillmark::uint8 mode, bool pageOpen, bool setPageOpen);
    // Sends the mode and the open state to the unit when they changed.
    void reportState();
    // State 0 to 2 of keypad LED 1 to 3.
    void setLed(Quillmark::int32 led, Quillmark::uint8 state);
    Quillmark::uint8 ledState(Quillmark::int32 led) const;

    bool isOpen() const { return m_open; }
    // The master unit's display manager, with its modifier-state value; null without one.
    JMU::MultiFunctionDisplayManager* displayManager() const { return m_displayManager; }
    bool isFading() const { return m_fade.isFading(); }
    double fadeProgress() const { return m_fade.progress(); }
    Quillmark::int32 mode() const { return m_mode; }
    NumKeyPopupView* inputPage() const { return m_inputPage; }
    NumKeyPopupView* displayedPage() const { return m_displayedPage; }
    Quillmark::UTimer& fadeTimer() const { return m_fade.timer(); }
    // Shared by the marker and set pages: cycle markers in place of position markers (their
    // '.' key flips it), and the marker number the last of them left when it closed.
    bool cycleMarkers() const { return m_cycleMarkers; }
    void setCycleMarkers(bool on) { m_cycleMarkers = on; }
    Quillmark::int32 lastMarkerNumber() const { return m_lastMarkerNumber; }
    void setLastMarkerNumber(Quillmark::int32 number) { m_lastMarkerNumber = number; }
    ViewManager* viewManager() const { return m_viewManager; }
    void setClock(Quillmark::IIdleClock& clock) { m_clock = &clock; }

    // The fade timer's "Timer"; the brightness settings send the LEDs again.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;
    bool onMouseUp(Quillmark::UPoint& p) override;
    bool onMouseMove(Quillmark::UPoint& p) override;
    bool onKeyDown(const Quillmark::UKeyCode& key) override;
    bool onKeyUp(const Quillmark::UKeyCode& key) override;

private:
    void restorePreviousMode();
    void finishClose();
    void fadeStep(const Quillmark::CmObject* timer);
    void attachDisplayed(NumKeyPopupView* page);
    void detachDisplayed();
    void suspendPages(bool on);
    void sendLed(Quillmark::int32 led);
    void wholePanelChanged();

    ViewManager* m_viewManager;
    Quillmark::IHostServiceDirectory* m_hostContext;
    Quillmark::IPtr<KIV_Model> m_model;
    JMU::MultiFunctionDisplayManager* m_displayManager;
    Quillmark::IValue* m_keypadModeValue;
    Quillmark::int32 m_mode = -1;
    Quillmark::int32 m_shownMode = -1;
    Quillmark::int32 m_previousMode = -1;
    Quillmark::int32 m_reportedMode = -1;
    bool m_reportedOpen = false;
    bool m_reportedSetOpen = false;
    std::map<Quillmark::int32, Quillmark::OPtr<NumKeyPopupView>> m_pages;
    NumKeyPopupView* m_inputPage = nullptr;
    NumKeyPopupView* m_displayedPage = nullptr;
    bool m_open = false;
    std::array<Quillmark::uint8, 3> m_leds {};
    PanelFade m_fade;
    Quillmark::IIdleClock* m_clock;
    bool m_cycleMarkers = false;
    Quillmark::int32 m_lastMarkerNumber = 1;
};

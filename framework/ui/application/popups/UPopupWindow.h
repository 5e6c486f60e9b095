#pragma once

#include "base/core/object/OPtr.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

class UFont;

// The window of menus, tool tips, drop-down lists and transient messages: a UWindow with
// closing rules (on deactivation, on a click, on a double click, after a time-out, after
// the mouse left it), a modal run of which only one runs at a time, and the popup message,
// a short text centred on the current monitor that goes away by itself.
//
// The time-out counts on the controller's tick; while armed the popup is an idle view and
// closes on the first idle pass at or after the deadline.
class UPopupWindow : public UWindow {
    QM_CLASS(UPopupWindow, UWindow)
public:
    // Closing rules in the window flags word; the creator sets them with setPopupFlags.
    enum PopupFlags : uint32 {
        // Close (deferred) when deactivated.
        kCloseOnDeactivate = 0x1000,
        // The time-out runs: the idle pass closes the popup when it has passed.
        kAutoCloseArmed = 0x2000,
        // Close (deferred) on any press inside.
        kCloseOnClick = 0x4000,
        // Close (deferred) after a press the platform reports as a double click.
        kCloseOnDoubleClick = 0x8000,
        // While armed, stay as long as the popup is the desktop's mouse window.
        kStayWhileMouseOver = 0x10000,
        // The popup may extend beyond the monitors.
        kMayLeaveScreen = 0x20000,
        // Hover: the mouse entering disarms the time-out, leaving arms kHoverTimeout.
        kHoverMode = 0x40000,
    };
    static constexpr int32 kHoverTimeout = 500;
    // The view attribute that marks a popup message.
    static constexpr const char8* kPopupMessageAttribute = "isPopupMsg";

    // The window's with the background of the scheme's popup brush.
    UPopupWindow(const URect* frame, uint32 style, const char16* title);
    UPopupWindow();
    // The window's copy with the time-out.
    UPopupWindow(const UPopupWindow& other);
    [[nodiscard]] CmObject* clone() const override { return new UPopupWindow(*this); }

    void setPopupFlags(uint32 bits, bool on) { setWindowFlags(bits, on); }
    bool hasPopupFlags(uint32 bits) const { return (getWindowFlags() & bits) != 0; }

    // ms > 0 arms the time-out from now; 0 or less disarms it.
    void setAutoCloseTimeout(int32 milliseconds);
    // An armed time-out starts again from now.
    void restartAutoClose();
    int32 getAutoCloseTimeout() const { return m_autoCloseTimeout; }

    // UWindow
    int32 getWindowType() override { return kPopup; }
    bool keepOnScreen() override { return !hasPopupFlags(kMayLeaveScreen); }
    bool onActivate(bool active) override;
    bool onMouseDown(UPoint& point) override;
    bool onMouseMove(UPoint& point) override;
    bool onMouseEnter(UPoint& point) override;
    bool onMouseLeave(UPoint& point) override;
    void onIdle(const uint32* tick) override;
    // A popup message also lets go of the reference it holds on itself.
    void closeNow() override;

    // Modal run
    // Runs popup until it closes; it closes when deactivated and on Escape, and takes the
    // mouse while armed. While another popup runs, both are closed and the answer is false;
    // without a controller nothing runs and the answer is false.
    static bool runModal(UPopupWindow* popup);
    // Closes the popup runModal runs; false when none runs.
    static bool closeRunningPopup();
    static UPopupWindow* getRunningPopup();
    // runModal's loop for popup without the record of the running popup, its style or its
    // show: the nesting of a popup inside another runs through it.
    static void runModalLoop(UPopupWindow* popup);

    // Popup message
    // Closes the popup messages shown, then shows text centred on the current monitor in a
    // frame popup that closes when clicked or deactivated and, for a duration above 0,
    // after that many milliseconds (it then does not activate). The popup holds its own
    // reference until it closes; the caller gets none. The text is a label sized to it.
    static UPopupWindow* showMessage(const char16* text, int32 durationMs);
    // Popup messages use these colours in place of the application scheme's.
    static void setMessageColors(const UColor& textColor, const UColor& backColor);

private:
    // Arms the time-out for milliseconds from now.
    void arm(int32 milliseconds);
    static int32 now();

    int32 m_autoCloseTimeout = 0;
    uint32 m_autoCloseStart = 0;
    // A popup message's own reference, let go when it closes.
    OPtr<UView> m_selfReference;
};

} // namespace Quillmark

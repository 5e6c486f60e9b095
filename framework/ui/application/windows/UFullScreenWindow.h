#pragma once

#include "ui/views/window/UWindow.h"

namespace Quillmark {

// A borderless window that fills one monitor and keeps that size. With kCloseOnEnter or
// kCloseOnEscape in its style, a right click or the Esc key closes it (deferred).
class UFullScreenWindow : public UWindow {
    QM_CLASS(UFullScreenWindow, UWindow)
public:
    // Covers the screen first, then moves to the monitor (monitor 0 for a negative index).
    // The frame, title and system-menu bits of style are dropped.
    UFullScreenWindow(uint32 style, int32 monitor);
    UFullScreenWindow(const UFullScreenWindow& other) = default;
    [[nodiscard]] CmObject* clone() const override { return new UFullScreenWindow(*this); }

    int32 getWindowType() override { return kFull; }
    bool onMouseDown(UPoint& point) override;
    bool onKeyDown(const UKeyCode& key) override;
    // Fills the monitor and fixes the size limits to it; false, changing nothing, for a
    // monitor that does not exist.
    bool moveToMonitor(int32 index) override;
    // The monitor that holds the point (screen coordinates); false when none does.
    bool moveToMonitorAt(const UPoint& point);

private:
    UFullScreenWindow(const URect& screen, uint32 style, int32 monitor);
    bool closesOnUserRequest() const { return (getStyle() & (kCloseOnEnter | kCloseOnEscape)) != 0; }
};

} // namespace Quillmark

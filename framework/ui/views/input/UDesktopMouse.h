#pragma once

#include "ui/graphics/types/UPoint.h"

namespace Quillmark {

class UWindow;

// The desktop's mouse: the window under the mouse and the window that captures all mouse
// input. Neither window is referenced; the desktop tells it when a window goes.
class UDesktopMouse {
public:
    UDesktopMouse() = default;
    UDesktopMouse(const UDesktopMouse&) = delete;
    UDesktopMouse& operator=(const UDesktopMouse&) = delete;

    UWindow* getMouseWindow() const { return m_mouseWindow; }
    // Render windows never become the mouse window.
    void setMouseWindow(UWindow* window);
    UWindow* getCaptureWindow() const { return m_captureWindow; }
    // Moves the platform capture to window (null: releases it); the mouse window, when it
    // is another, is told the mouse left it. Render windows never capture.
    void setCaptureWindow(UWindow* window);
    // The mouse position in screen coordinates, from the window under the mouse.
    bool getMousePos(UPoint& p);
    void windowRemoved(UWindow* window);

private:
    UWindow* m_mouseWindow = nullptr;
    UWindow* m_captureWindow = nullptr;
};

} // namespace Quillmark

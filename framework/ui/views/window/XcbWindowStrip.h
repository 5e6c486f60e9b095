#pragma once

#include "platform/x11/XEvent.h"
#include "platform/x11/XConnection.h"

namespace Quillmark {

// What fills the strip that a platform window on an X display shows above its client
// area (a menu bar that a higher layer draws): it gets the events of the strip's own X
// window, the key presses that went to the window and that nobody took, and word that the
// window is going.
class XcbWindowStrip : public platform::XEventHandler {
public:
    // A key press of the window that the framework did not take; true when the strip did.
    virtual bool keyNotTaken(const platform::KeyEvent& key) = 0;
    // The window and the strip's X window are going; the strip is not called again.
    virtual void windowGone() = 0;

protected:
    ~XcbWindowStrip() = default;
};

} // namespace Quillmark

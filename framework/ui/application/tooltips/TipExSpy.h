#pragma once

#include "base/core/string/String.h"
#include "ui/application/events/IUIEventHandler.h"

namespace Quillmark {

// The tip-key spy: Ctrl+Alt+F1 shows the tip key of the view under the mouse ("TipExID: "
// and the key, with a button that copies the key to the clipboard), or "No TipEx". It
// watches the keys through the global UI event handlers; installTipExSpy installs the
// one spy, which goes with the term procedures.
class TipExSpy final : public IUIEventHandler {
public:
    static constexpr int32 kCopyButton = 2;

    TipExSpy() = default;
    TipExSpy(const TipExSpy&) = delete;
    TipExSpy& operator=(const TipExSpy&) = delete;
    ~TipExSpy() = default;

    // True (taken) for Ctrl+Alt+F1 while a window is under the mouse.
    bool onKey(const UKeyCode& key);

    bool onMouseDown(UWindow*, uint16) override { return false; }
    bool onMouseUp(UWindow*, uint16) override { return false; }
    bool onMouseMove(UWindow*) override { return false; }
    void onMouseLeave(UWindow*) override { }
    bool onMouseWheel(UWindow*, int32, int32, int32, int32) override { return false; }
    bool onKeyDown(const UKeyCode& key) override { return onKey(key); }
    bool onKeyUp(const UKeyCode&) override { return false; }
    void onWindowMoved(UWindow*) override { }
    void onWindowSized(UWindow*) override { }
    void onWindowShown(UWindow*, bool) override { }
    void onApplicationActivated(bool) override { }

private:
    // Shows the key's text with the buttons "OK" and "Copy"; the button chosen, 0 when
    // the alert was dismissed.
    int32 askKeyAlert(const String& text);
};

// Makes the spy when there is none and adds it to the global UI event handlers.
void installTipExSpy();

} // namespace Quillmark

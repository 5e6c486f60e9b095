#pragma once

#include "ui/views/input/UKeyCode.h"

namespace platform {
struct KeyEvent;
}

namespace Quillmark {

class IKeyRoutingPlatform;
class UWindow;

// Offers the key presses and releases of the framework's native windows to the
// controller's key dispatch before the window sees them. Inside a plug-in module the keys
// that the framework does not take are handed on to a top-level window of the host, so
// that the host's own key commands keep working while a framework window has the focus.
// A key that arrived handed on is never handed on again, so that two framework instances
// in one process do not pass a key back and forth. Main thread only.
class KeyRouter {
public:
    // The router of the module.
    static KeyRouter& instance();

    // The windowing system's side; null for none (no display).
    void setPlatform(IKeyRoutingPlatform* platform) { m_platform = platform; }

    // Translates the key and dispatches it; true when the framework took it or it was
    // handed on, and always for a lone Alt outside a plug-in module (it opens nothing
    // else). window is the native window the key went to.
    bool routeKeyMessage(void* window, const platform::KeyEvent& event);
    // Called for every key event of the framework's own loops: true when the event must
    // not be dispatched to its window because the framework took it. Keys of windows that
    // are not the framework's pass, unless Alt is held.
    bool preTranslateKeyMessage(void* window, const platform::KeyEvent& event);
    // The framework window of a native window or of its nearest ancestor that is one;
    // null when there is none.
    UWindow* findFrameworkWindow(void* handle) const;
    // Waits while the key is held, swallowing its repeated presses; false when the key
    // cannot be identified or is not held.
    bool waitForKeyRelease(const UKeyCode& key);

private:
    bool isFrameworkHandle(void* handle) const;
    // Whether a key that nobody took ends here (true) or goes on to the window (false).
    bool keepsUntakenKey(const UKeyCode& key) const;
    bool forward(void* window, const platform::KeyEvent& event, const UKeyCode& key);
    void* findForwardTarget(void* window) const;
    uint32 heldSymbolOf(const UKeyCode& key) const;

    IKeyRoutingPlatform* m_platform = nullptr;
    // The current event was offered by preTranslateKeyMessage and not taken.
    bool m_keyAlreadyOffered = false;
    UKeyCode m_lastForwardedKeyDown;
};

} // namespace Quillmark

#pragma once

#include "base/core/object/Types.h"

#include <optional>
#include <vector>

namespace platform {
struct KeyEvent;
}

namespace Quillmark {

// What the key router asks of the windowing system: the native window tree, the
// top-level windows a key can be handed on to, the keys held and the key presses waiting.
// Without one no window has a parent, nothing is handed on, no key is held and none waits.
class IKeyRoutingPlatform {
public:
    struct TopWindow {
        void* handle = nullptr;
        // The window has an owner (a dialog, a tool window of another window).
        bool hasParent = false;
        // The frame window of a framework instance, which answers the identity query.
        bool isFrameworkFrame = false;
    };

    // The parent of a native child window; null for a top-level window.
    virtual void* parentOf(void* handle) = 0;
    // The top-level windows of the calling thread, front-most first.
    virtual std::vector<TopWindow> threadTopWindows() = 0;
    // Posts a copy of the event, marked as forwarded, to the window; false when it cannot.
    virtual bool postKey(void* target, const platform::KeyEvent& event) = 0;
    // Whether a key is held now whose symbol is keysym.
    virtual bool isKeyHeld(uint32 keysym) = 0;
    // The key press at the head of the event queue, left there; none when the next event
    // is something else.
    virtual std::optional<platform::KeyEvent> peekKeyPress() = 0;
    // Takes the key press peekKeyPress answered out of the queue.
    virtual void dropKeyPress() = 0;

protected:
    ~IKeyRoutingPlatform() = default;
};

} // namespace Quillmark

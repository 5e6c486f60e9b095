#pragma once

#include <vector>

namespace Quillmark {
class IValue;
}

// The host edits a panner drag keeps open: each value's edit is begun once and ended once,
// whichever way the drag ends (the touch lifted, the page hidden, rebound or cleared), and a
// value that went away in the host is dropped without being called.
//
// Rules of use: a page holds one per drag; begin() at the touch, end() on every way out.
// Main thread only.
class PanDragEdits {
public:
    // Begins the edit of value (none, or one already begun, changes nothing).
    void begin(Quillmark::IValue* value);
    // Ends every edit begun and marks the drag ended.
    void end();
    // Drops value without calling it; forgetAll drops every one and ends the drag.
    void forget(Quillmark::IValue* value);
    void forgetAll();
    // A drag runs while true; start() marks it.
    void start() { m_running = true; }
    bool running() const { return m_running; }
    bool editing(Quillmark::IValue* value) const;
    // The value has the host's default, which a reset applies.
    static bool hasDefault(Quillmark::IValue& value);
    // Resets value to its default in an edit of its own, as every touch writes.
    static void resetInEdit(Quillmark::IValue& value);

private:
    std::vector<Quillmark::IValue*> m_open;
    bool m_running = false;
};

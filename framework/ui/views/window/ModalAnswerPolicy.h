#pragma once

#include "base/core/object/Types.h"

#include <functional>

namespace Quillmark {

class UWindow;

// How the modal loops of alerts, message boxes and dialogs are answered. Interactive: a
// modal window runs its loop until the user closes it. Scripted (no display, and tests):
// nothing may block a host, so every such loop answers at once with the window's default
// button (the Return key) and the answer is logged, naming the window.
//
// Until a caller chooses (setScripted), the policy follows the display: scripted while
// windows draw into memory, interactive once the process's connection to a display is open,
// unless the environment says the display's answers are scripted
// (platform::XConnection::kModalAnswersVariable: the tests' virtual displays, the scenes and
// the demonstration have no user). A window script (tests, demonstrations) acts on each
// scripted window before it is answered: it types into it, picks its entries or closes it
// itself.
class ModalAnswerPolicy {
public:
    using LogSink = void (*)(const char8* line);

    static bool isScripted();
    // Scripted or interactive from now on, whatever the display; returns what isScripted
    // answered before. Setting it scripted answers the alerts as well (logged, answered with
    // OK), unless the user interface installed a handler of its own.
    static bool setScripted(bool scripted);
    // The policy follows the display again, as at the start.
    static void followDisplay();
    // Where the answers are written; null restores the debugging output. Returns the sink
    // installed before.
    static LogSink setLogSink(LogSink sink);
    // What the script does with a window about to be answered; true when it answered the
    // window itself (closed it), false to leave the default button to answer.
    using WindowScript = std::function<bool(UWindow& window)>;
    // Returns the script installed before; an empty one removes it. Main thread only.
    static WindowScript setWindowScript(WindowScript script);
    // Runs the script on window; false without one.
    static bool runWindowScript(UWindow& window);
    // The button (1 to 3; 0 closes the box without one) that the next platform alert
    // answers while scripted; without one such an alert cannot be shown. Taking it clears
    // it: -1 when none was scripted.
    static void scriptAlertButton(int32 button);
    static int32 takeScriptedAlertButton();
    // Writes `<kind> "<title>" answered with <answer>` to the sink.
    static void logAnswer(const char8* kind, const char16* title, const char8* answer);
};

} // namespace Quillmark

#pragma once

#include "base/core/object/Types.h"
#include "base/core/string/String.h"

namespace Quillmark {

// A short message in the platform's own message box: an icon for the alert type (0
// warning, 1 question, 2 information, other values none) and a button set (0 OK, 1 OK and
// Cancel, 2 Retry and Cancel, 3 Yes and No, 4 Yes, No and Cancel, other values OK), titled
// with the application's title (empty without an application). The box runs as a modal
// session: the tool windows are disabled unless a modal loop runs already, and the
// desktop counts one more modal loop while it is up. Here the framework's alert box shows
// it; while answers are scripted (ModalAnswerPolicy) it takes the scripted button, and
// without one it cannot be shown: that is logged and answered kCancelled, the safe branch
// of every caller. UI thread only.
class PlatformAlert {
public:
    // Result codes.
    static constexpr int32 kAccepted = 0;
    static constexpr int32 kCancelled = 1;
    static constexpr int32 kRetry = 2;
    static constexpr int32 kDeclined = 3;

    // The platform box's answers (the button pressed; 0 when it could not be shown).
    static constexpr int32 kAnswerOk = 1;
    static constexpr int32 kAnswerCancel = 2;
    static constexpr int32 kAnswerRetry = 4;
    static constexpr int32 kAnswerYes = 6;
    static constexpr int32 kAnswerNo = 7;
    static constexpr int32 kAnswerTryAgain = 10;

    // Blocks until the box is closed; the text is shown as it stands.
    static int32 show(const char16* text, int32 alertType, int32 buttonSet);

    // The application's title as UTF-16 text; empty without an application.
    static String caption();
    // The platform box's style: topmost, the icon flag and the buttons value.
    static uint32 style(int32 alertType, int32 buttonSet);
    // The result code of an answer of the platform box.
    static int32 resultOf(int32 answer);
    // The answer that button (1 to 3; 0 none, the box closed) of the set stands for.
    static int32 answerOf(int32 buttonSet, int32 button);
};

// The free function's form.
inline int32 showPlatformAlert(const char16* text, int32 alertType, int32 buttonSet)
{
    return PlatformAlert::show(text, alertType, buttonSet);
}

} // namespace Quillmark

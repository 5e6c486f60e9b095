#include "ui/views/window/ModalAnswerPolicy.h"

#include "base/core/runtime/Alert.h"
#include "base/core/string/String.h"
#include "platform/system/DebugOutput.h"
#include "platform/system/SystemInfo.h"
#include "platform/x11/XConnection.h"

#include <atomic>
#include <string>
#include <utility>

namespace Quillmark {

namespace {

// What a caller chose; until then the display decides.
enum class Choice {
    kFollowDisplay,
    kScripted,
    kInteractive,
};
std::atomic<Choice> g_choice { Choice::kFollowDisplay };
std::atomic<ModalAnswerPolicy::LogSink> g_sink { nullptr };
constexpr int32 kNoScriptedButton = -1;
std::atomic<int32> g_scriptedAlertButton { kNoScriptedButton };

ModalAnswerPolicy::WindowScript& windowScript()
{
    static ModalAnswerPolicy::WindowScript script;
    return script;
}

void answerAlert(const char16* text)
{
    ModalAnswerPolicy::logAnswer("Alert", text, "OK");
}

// The policy's alert answer while scripted, unless another handler took the alerts.
void installAlertAnswer(bool scripted)
{
    AlertHandler previous = setAlertHandler(scripted ? answerAlert : nullptr);
    if (previous && previous != answerAlert)
        setAlertHandler(previous);
}

} // namespace

bool ModalAnswerPolicy::isScripted()
{
    switch (g_choice.load()) {
    case Choice::kScripted:
        return true;
    case Choice::kInteractive:
        return false;
    case Choice::kFollowDisplay:
        break;
    }
    return !platform::XConnection::isSharedOpen()
        || platform::environmentValue(platform::XConnection::kModalAnswersVariable)
        == platform::XConnection::kScriptedModalAnswers;
}

bool ModalAnswerPolicy::setScripted(bool scripted)
{
    bool previous = isScripted();
    g_choice = scripted ? Choice::kScripted : Choice::kInteractive;
    installAlertAnswer(scripted);
    return previous;
}

void ModalAnswerPolicy::followDisplay()
{
    g_choice = Choice::kFollowDisplay;
    installAlertAnswer(false);
}

void ModalAnswerPolicy::scriptAlertButton(int32 button)
{
    g_scriptedAlertButton = button;
}

int32 ModalAnswerPolicy::takeScriptedAlertButton()
{
    return g_scriptedAlertButton.exchange(kNoScriptedButton);
}

ModalAnswerPolicy::LogSink ModalAnswerPolicy::setLogSink(LogSink sink)
{
    return g_sink.exchange(sink);
}

ModalAnswerPolicy::WindowScript ModalAnswerPolicy::setWindowScript(WindowScript script)
{
    return std::exchange(windowScript(), std::move(script));
}

bool ModalAnswerPolicy::runWindowScript(UWindow& window)
{
    // A copy: the script may replace itself while it runs.
    WindowScript script = windowScript();
    return script && script(window);
}

void ModalAnswerPolicy::logAnswer(const char8* kind, const char16* title, const char8* answer)
{
    String name(title ? title : u"");
    name.toMultiByte(kCodePageUtf8);
    std::string line = std::string(kind) + " \"" + name.narrowText() + "\" answered with " + answer;
    if (LogSink sink = g_sink.load()) {
        sink(line.c_str());
        return;
    }
    platform::debugOutput((line + "\n").c_str());
}

} // namespace Quillmark

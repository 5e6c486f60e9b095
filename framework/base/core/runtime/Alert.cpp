#include "base/core/runtime/Alert.h"

#include "base/core/string/String.h"
#include "platform/system/DebugOutput.h"

#include <atomic>

namespace Quillmark {

namespace {

std::atomic<AlertHandler> g_handler { nullptr };
std::atomic<AlertBoxHandler> g_box { nullptr };

void writeToDebugOutput(const char16* text)
{
    String line(text ? text : u"");
    line.append(u"\n");
    if (line.toMultiByte(kCodePageUtf8))
        platform::debugOutput(line.narrowText());
}

} // namespace

void showAlert(const char16* text)
{
    showAlert(text, kAlertWarning, nullptr);
}

AlertHandler setAlertHandler(AlertHandler handler)
{
    return g_handler.exchange(handler);
}

int32 showAlert(const char16* message, int32 icon, const char16* title1, const char16* title2,
    const char16* title3, bool* notAgain)
{
    if (AlertBoxHandler box = g_box.load())
        return box(message, icon, title1, title2, title3, notAgain);
    if (AlertHandler handler = g_handler.load())
        handler(message);
    else
        writeToDebugOutput(message);
    return 1;
}

AlertBoxHandler setAlertBoxHandler(AlertBoxHandler handler)
{
    return g_box.exchange(handler);
}

} // namespace Quillmark

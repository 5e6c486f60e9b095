#include "base/core/runtime/Alert.h"

#include "base/core/string/String.h"
#include "platform/DebugOutput.h"

#include <atomic>

namespace Quillmark {

namespace {

std::atomic<AlertHandler> g_handler { nullptr };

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
    AlertHandler handler = g_handler.load();
    (handler ? handler : writeToDebugOutput)(text);
}

AlertHandler setAlertHandler(AlertHandler handler)
{
    return g_handler.exchange(handler);
}

} // namespace Quillmark

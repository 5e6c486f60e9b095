#include "ui/controls/Alert.h"

#include "base/core/String.h"
#include "platform/DebugOutput.h"

namespace Quillmark {

void showAlert(const char16* text)
{
    String line(text ? text : u"");
    line.append(u"\n");
    if (line.toMultiByte(65001))
        platform::debugOutput(line.narrowText());
}

} // namespace Quillmark

#include "ui/views/window/ModuleDisplay.h"

#include "platform/process/ModuleResource.h"
#include "platform/x11/XConnection.h"
#include "ui/views/dragdrop/ole/OleClipboard.h"

namespace Quillmark {

void ModuleDisplay::close()
{
    // A program's framework keeps the display to the program's end, its next application
    // (a test's next case) on it too.
    if (!platform::ownModulePath())
        return;
    OleClipboard::closeDisplay();
    platform::XConnection::closeShared();
}

} // namespace Quillmark

#include "ui/application/controller/UMainFrameWindow.h"

#include "ui/application/controller/UController.h"
#include "ui/application/controller/UMdiClientView.h"

namespace Quillmark {

UMainFrameWindow::UMainFrameWindow(const URect& frame, const char16* title)
    : UWindow(&frame, kFrameStyle, title)
    , m_mdiClient(new UMdiClientView(URect(0, 0, frame.right - frame.left, frame.bottom - frame.top)))
{
    addSubview(m_mdiClient);
}

bool UMainFrameWindow::show()
{
    setWindowFlags(kWindowShownOnce, true);
    return UWindow::show();
}

bool UMainFrameWindow::close()
{
    if (UController* controller = UController::instance())
        controller->quit(nullptr);
    return false;
}

} // namespace Quillmark

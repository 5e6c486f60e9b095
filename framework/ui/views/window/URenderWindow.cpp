#include "ui/views/window/URenderWindow.h"

namespace Quillmark {

namespace {

const URect kRenderFrame(0, 0, 1, 1);

} // namespace

URenderWindow::URenderWindow()
    : UWindow(&kRenderFrame, 0, nullptr)
{
    // No platform window holds a render window to a minimum size: a snapshot is exactly as
    // large as the view it renders, however small.
    setSizeLimits(URect(1, 1, 0, 0));
}

} // namespace Quillmark

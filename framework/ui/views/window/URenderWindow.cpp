#include "ui/views/window/URenderWindow.h"

namespace Quillmark {

namespace {

const URect kRenderFrame(0, 0, 1, 1);

} // namespace

URenderWindow::URenderWindow()
    : UWindow(&kRenderFrame, 0, nullptr)
{
}

} // namespace Quillmark

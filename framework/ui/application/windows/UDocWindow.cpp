#include "ui/application/windows/UDocWindow.h"

namespace Quillmark {

namespace {

URect docWindowFrame(const URect* frame)
{
    if (frame && frame->right - frame->left > 0 && frame->bottom - frame->top > 0)
        return *frame;
    return URect(UDocWindow::kDefaultLeft, UDocWindow::kDefaultTop, UDocWindow::kDefaultRight,
        UDocWindow::kDefaultBottom);
}

} // namespace

UDocWindow::UDocWindow(const URect* frame, uint32 style, const char16* title)
    : UDocWindow(docWindowFrame(frame), style, title)
{
}

UDocWindow::UDocWindow(const URect& frame, uint32 style, const char16* title)
    : UWindow(&frame, style, title)
{
}

} // namespace Quillmark

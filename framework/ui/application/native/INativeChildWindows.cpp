/*
 * Keeps one process-wide pointer to the installed child windows and falls back to a shared
 * headless object while it is null.
 */
#include "ui/application/native/INativeChildWindows.h"

#include "ui/application/native/HeadlessChildWindows.h"

namespace Quillmark {
namespace {

INativeChildWindows*& installedWindows()
{
    static INativeChildWindows* windows = nullptr;
    return windows;
}

HeadlessChildWindows& headlessWindows()
{
    static HeadlessChildWindows windows;
    return windows;
}

} // namespace

INativeChildWindows& INativeChildWindows::installed()
{
    INativeChildWindows* windows = installedWindows();
    return windows ? *windows : headlessWindows();
}

void INativeChildWindows::install(INativeChildWindows* windows)
{
    // Just the pointer is stored, so the installed object must stay alive until it is uninstalled
    // or replaced.
    installedWindows() = windows;
}

void INativeChildWindows::uninstall(INativeChildWindows* windows)
{
    // If A is installed and then B, a later uninstall of A leaves B in place.
    if (installedWindows() == windows)
        installedWindows() = nullptr;
}

} // namespace Quillmark

/*
 * Makes child windows through one replaceable function, which starts out as the offscreen maker
 * and can be exchanged at run time.
 */
#include "ui/application/native/ChildPlatformWindow.h"

#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/OffscreenWindow.h"
#include "ui/views/window/PlatformWindows.h"

namespace Quillmark {
namespace {

OPtr<IPlatformWindow> createOffscreenChild(UWindow* window, void* parentHandle)
{
    for (OffscreenWindow* parent : OffscreenWindow::threadWindows()) {
        // A null parentHandle matches no window, even one whose own system handle is null.
        if (parentHandle && parent->getSystemHandle() == parentHandle)
            return createPlatformWindow(window, parent);
    }
    return nullptr;
}

ChildWindowMaker& installedMaker()
{
    static ChildWindowMaker maker = createOffscreenChild;
    return maker;
}

} // namespace

OPtr<IPlatformWindow> createChildPlatformWindow(UWindow* window, void* parentHandle)
{
    return installedMaker()(window, parentHandle);
}

ChildWindowMaker setChildWindowMaker(ChildWindowMaker maker)
{
    ChildWindowMaker previous = installedMaker();
    // Null is replaced here, so createChildPlatformWindow can call the maker without testing it.
    installedMaker() = maker ? maker : createOffscreenChild;
    return previous;
}

} // namespace Quillmark

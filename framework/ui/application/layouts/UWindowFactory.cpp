/*
 * Registers window factories and supplies the default way to reopen a window: create it, restore
 * its attributes, then show it.
 */
#include "ui/application/layouts/UWindowFactory.h"

#include "base/objects/attributes/FAttributes.h"
#include "ui/application/layouts/UWindowManager.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

UWindowFactory::UWindowFactory()
{
    // The derived part is not built yet, so addFactory must not call the pure virtual methods,
    // getFactoryId among them.
    if (UWindowManager* manager = UWindowManager::instance())
        manager->addFactory(this);
}

UWindow* UWindowFactory::createWindow(int64) { return nullptr; }

UWindow* UWindowFactory::openWindow(FAttributes* tree, int64 context)
{
    UWindow* window = createWindow(context);
    if (window)
        restoreWindowState(window, tree);
    return window;
}

bool UWindowFactory::restoreWindowState(UWindow* window, FAttributes* tree)
{
    QM_ASSERT(window, "restoring the state of no window");
    // A collection already begun by the caller stays open; only one begun here is ended and
    // followed by a redraw.
    bool wasCollecting = window->isCollectingUpdates();
    window->collectUpdates(wasCollecting ? 2 : 1);
    if (tree)
        window->restoreAttributes(*tree);
    // Comes after the restoring, so that the restored frame is the one kept, and before show. A
    // null tree still gets the window shown.
    window->keepPlacement();
    if (!wasCollecting) {
        window->collectUpdates(0);
        window->redrawNow();
    }
    window->show();
    return true;
}

bool UWindowFactory::storeWindowState(UWindow* window, FAttributes* tree, int64)
{
    return window && tree && window->storeAttributes(*tree);
}

} // namespace Quillmark

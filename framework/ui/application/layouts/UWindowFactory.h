#pragma once

#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class FAttributes;
class UWindow;

// One kind of window as window layouts know it: it recognises its windows, stores and
// restores a window's state in an attribute tree, can make a window of its kind again and
// decides whether one of its windows may close when a layout that does not list it is
// applied. Constructing a factory registers it with the window manager (made when needed),
// which holds a reference until the factory is removed. Ids identify the kind in stored
// layouts and are compared byte by byte, case-sensitively. Main thread only.
class UWindowFactory : public CmObject {
    QM_CLASS(UWindowFactory, CmObject)
public:
    UWindowFactory();
    UWindowFactory(const UWindowFactory&) = delete;
    UWindowFactory& operator=(const UWindowFactory&) = delete;

    virtual String getFactoryId() = 0;
    virtual bool ownsWindow(UWindow* window) = 0;
    virtual bool mayCloseWindow(UWindow* window, int64 context) = 0;
    // A new window of the kind; null here.
    virtual UWindow* createWindow(int64 context);
    // createWindow, then restoreWindowState with tree when a window came; the window.
    virtual UWindow* openWindow(FAttributes* tree, int64 context);
    // The window restores its attributes from tree while it collects updates and keeps the
    // restored frame at its first show; then it is shown. True.
    virtual bool restoreWindowState(UWindow* window, FAttributes* tree);
    // The window's own attribute form into tree; its answer.
    virtual bool storeWindowState(UWindow* window, FAttributes* tree, int64 context);
};

} // namespace Quillmark

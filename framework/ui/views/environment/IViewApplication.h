#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class CmObject;
class UScheme;
class UView;

// What views and windows ask of the application object. The application installs itself
// with setViewApplication while it exists.
class IViewApplication {
public:
    // 0: documents are children of the frame window; 1: windows of the frame window are
    // owned by it; 3: inside a plug-in module.
    static constexpr int32 kFrameChildren = 0;
    static constexpr int32 kFrameOwned = 1;
    static constexpr int32 kPlugIn = 3;

    virtual int32 getWindowMode() = 0;
    // The scheme views use unless a window has its own (the override scheme when one is
    // set); no reference is added.
    virtual UScheme* getCurrentScheme() = 0;
    // The scheme of windows without their own; no reference is added.
    virtual UScheme* getDefaultScheme() = 0;
    // Activates the application's main frame window (standalone mode; nothing otherwise).
    virtual void activateMainFrameWindow() = 0;
    // A document window was activated (document) or deactivated (null); applications
    // without documents ignore it.
    virtual void setActiveDocument(CmObject* document) = 0;
    // Shows the context menu of view at the mouse (atMouse) or at the view; true when one
    // was shown.
    virtual bool showContextMenu(UView* view, bool atMouse) = 0;

protected:
    ~IViewApplication() = default;
};

// Null while no application exists.
IViewApplication* viewApplication();
void setViewApplication(IViewApplication* application);

} // namespace Quillmark

#pragma once

#include "base/core/object/IPtr.h"
#include "ui/views/window/UWindow.h"

#include <vector>

namespace Quillmark {

class UColor;

// Brackets every native modal dialog (message boxes, file and colour dialogs): chooses
// its owner window, disables the framework's visible tool windows while the outermost
// session runs, counts the desktop's modal sessions and keeps the owner that nested
// dialogs are offered. Also the few operations on the frame window that such dialogs
// need. Main thread only.
class ModalSession {
public:
    // The owner of a dialog whose caller names none: the first modal window, else the
    // active window, else the first document window, else (in a plug-in module the first
    // child window, then) the first floating window; their native window, or the frame
    // window's when none has one. Null when there is none at all.
    static void* chooseOwnerWindow();
    // A record whose first field is the owner: filled in with chooseOwnerWindow when null.
    struct OwnerRecord {
        void* owner = nullptr;
    };
    static void resolveOwner(OwnerRecord& record);

    // Starts a session: savedOwner receives the modal owner of now (which is cleared),
    // owner is chosen when null; the outermost session disables the tool windows.
    static void beginModalSession(void*& savedOwner, void*& owner);
    // Ends it: the outermost session enables the tool windows again; the modal owner
    // becomes savedOwner.
    static void endModalSession(void* savedOwner);

    static void setModalOwner(void* owner);
    // Null while suppressed.
    static void* getModalOwner();
    static void suppressModalOwner(bool suppressed);

    // In a stand-alone program: activates the frame window.
    static void activateFrameWindow();
    // Outside mode 1: enables or disables the frame window.
    static void enableFrameWindow(bool enabled);
    // In a stand-alone program: restores a minimized frame window and brings it to the
    // front.
    static void bringFrameToFront();
    // In a stand-alone program: the MDI background becomes the colour, as the display takes
    // it (24 bits, alpha dropped), and the frame's MDI client is painted again; false in
    // other modes.
    static bool setMdiBackground(const UColor& colour);

private:
    static ModalSession& state();

    void* m_modalOwner = nullptr;
    bool m_ownerSuppressed = false;
    // The tool windows the outermost session disabled, held while it runs.
    std::vector<IPtr<UWindow>> m_disabledToolWindows;
};

} // namespace Quillmark

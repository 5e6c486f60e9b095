#pragma once

#include "base/core/object/Types.h"
#include "base/objects/containers/CmLinkedList.h"

namespace Quillmark {

class IViewDesktop;
class UView;

// The desktop's idle pass: the periodic idle call of the views that asked for it, in the
// order they asked, and the activation of the next document window after one was closed
// (not while a modal loop runs). The list holds no references.
class UDesktopIdle {
public:
    // windows is the desktop's registry and outlives this.
    explicit UDesktopIdle(IViewDesktop& windows);
    UDesktopIdle(const UDesktopIdle&) = delete;
    UDesktopIdle& operator=(const UDesktopIdle&) = delete;

    // Adding does not look for duplicates: a view added twice is called twice per pass.
    // Removing takes the first entry.
    void setIdleView(UView* view, bool add);
    // A view is destroyed: every entry of it goes.
    void dropIdleView(UView* view);
    const CmLinkedList& getIdleViews() const { return m_idleViews; }

    // tick points to the current millisecond tick. A view may remove itself during its
    // idle call, but no other view.
    void onIdle(const uint32* tick);
    // A document window left the desktop.
    void documentWindowRemoved() { m_documentWindowGone = true; }
    // A document window left and the next pass has not yet activated another.
    bool isDocumentWindowGone() const { return m_documentWindowGone; }

    void changeModalCount(bool enter) { m_modalCount += enter ? 1 : -1; }
    bool isModal() const { return m_modalCount > 0; }

private:
    void activateNextDocument();

    IViewDesktop& m_windows;
    CmLinkedList m_idleViews;
    int32 m_modalCount = 0;
    bool m_documentWindowGone = false;
};

} // namespace Quillmark

#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "ui/application/hostviews/IEmbeddableView.h"
#include "ui/application/hostviews/IEmbeddingFrame.h"
#include "ui/application/native/IPlugViewFrame.h"
#include "ui/views/view/UView.h"

#include <functional>

namespace Quillmark {

class PlugViewWrapperView;

// A framework view whose content is a foreign view (one that another component made, in
// the current embedding interface). While attached, the foreign view lives in a native
// child window over the view's rectangle ("Plugin View", a PlugViewWrapperView); keys,
// the wheel, the focus and sizes go on to it, and as its frame the view resizes itself
// and its window when it asks. Calls into the foreign view never let an exception out:
// the call then counts as not handled. Without a display no child window is made and the
// log says so. Main thread only.
class UPlugView : public UView, public IEmbeddingFrame, public IForeignViewAttach {
    QM_CLASS(UPlugView, UView)
    QM_REFCOUNT_METHODS(UView)
public:
    // The view that stands for the foreign one: a framework view taken out of a
    // UHostPlugView of this framework, else a new UPlugView of the foreign view's size
    // (null for a foreign view that cannot live in this platform's windows). A foreign view
    // that can resize marks the answer with the attribute "CanResize" 1. Takes over the
    // caller's reference to view.
    static OPtr<UView> createPlugViewFor(IEmbeddableView* view);

    // Takes over the caller's reference to foreignView.
    UPlugView(const URect& frame, const char16* name, IEmbeddableView* foreignView);
    // Shares the foreign view; the copy makes its own child window when attached.
    UPlugView(const UPlugView& other);
    UPlugView& operator=(const UPlugView&) = delete;
    ~UPlugView() override;
    [[nodiscard]] CmObject* clone() const override { return new UPlugView(*this); }

    // Answers IEmbeddingFrame, then as UView.
    tresult queryInterface(const FUID& iid, void** obj) override;

    IEmbeddableView* getForeignView() const { return m_foreignView; }
    PlugViewWrapperView* getWrapper() const { return m_wrapper; }
    // Whether the foreign view says it can be resized.
    bool canResize();
    // Names the plug-in behind the foreign view: an exception it throws is then shown.
    void setPlugOwner(const String& name) { m_owner = name; }

    bool attached(UView* parent) override;
    bool removed(UView* parent) override;
    void onMove() override;
    void onSize(const URect& oldClient) override;
    bool constrainSize(URect& rect) override;
    // "Wheel": the foreign view's onWheel with "Distance"; handled (1) when it took it.
    int32 handleMessage(FMessage& message) override;
    bool onKeyDown(const UKeyCode& key) override;
    bool onKeyUp(const UKeyCode& key) override;
    void onFocus() override;
    void onFocusLost() override;
    // The first ancestor's controller (a base view's, a window's) that builds menus for
    // foreign views.
    bool onContextMenu(const UPoint& where, bool atMouse, FUnknown** menu, String* text) override;

    // IEmbeddingFrame: kResultFalse for another view or no rectangle.
    tresult resizeEmbeddedView(IEmbeddableView* view, Rect* newSize) override;
    // IForeignViewAttach
    tresult attachForeignView(void* parent, const char8* platformType) override;

private:
    tresult guarded(tresult fallback, const std::function<tresult()>& call);
    Rect clientRect() const;

    IPtr<IEmbeddableView> m_foreignView;
    OPtr<PlugViewWrapperView> m_wrapper;
    String m_owner;
};

} // namespace Quillmark

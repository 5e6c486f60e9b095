#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "ui/application/hostviews/IEmbeddableViewOld.h"
#include "ui/application/hostviews/IEmbeddingFrameOld.h"
#include "ui/views/view/UView.h"

#include <functional>

namespace Quillmark {

class PlugViewWrapperView;

// A framework view whose content is a foreign view of the old embedding interface. While
// attached, the foreign view lives in the view's own native child window ("Plugin View");
// the view is an idle handler, so that the foreign view gets idle time, and keys, the
// wheel and sizes go on to it (key-up and the focus through the IEmbeddableViewOld2
// extension). A resize of the child window by the foreign view resizes the view and its
// window; while that runs, sizes that the window hands down change nothing. A click in the
// child window gives the view the focus. Calls into the foreign view never let an
// exception out. Without a display no child window is made and the log says so.
class UPlugViewObsolete : public UView, public IEmbeddingFrameOld {
    QM_CLASS(UPlugViewObsolete, UView)
    QM_REFCOUNT_METHODS(UView)
public:
    // The view that stands for the foreign one: a framework view taken out of a
    // UHostPlugViewObsolete of this framework, else a new UPlugViewObsolete of the
    // extension's size (0 by 0 without it). Takes over the caller's reference to view.
    static OPtr<UView> createPlugViewObsoleteFor(IEmbeddableViewOld* view);

    // Takes over the caller's reference to foreignView.
    UPlugViewObsolete(const URect& frame, const char16* name, IEmbeddableViewOld* foreignView);
    UPlugViewObsolete(const UPlugViewObsolete& other);
    UPlugViewObsolete& operator=(const UPlugViewObsolete&) = delete;
    ~UPlugViewObsolete() override;
    [[nodiscard]] CmObject* clone() const override { return new UPlugViewObsolete(*this); }

    // Answers IEmbeddingFrameOld, then as UView.
    tresult queryInterface(const FUID& iid, void** obj) override;

    IEmbeddableViewOld* getForeignView() const { return m_foreignView; }
    PlugViewWrapperView* getChildWindow() const { return m_childWindow; }
    bool isResizing() const { return m_resizing; }

    bool attached(UView* parent) override;
    bool removed(UView* parent) override;
    // Changes nothing while the view resizes its window for the foreign view.
    bool setSize(const URect& frame, bool redraw) override;
    void onSize(const URect& oldClient) override;
    // "Idle": the foreign view's idle; "Wheel": its onWheel with "Distance". 1 when handled.
    int32 handleMessage(FMessage& message) override;
    bool onKeyDown(const UKeyCode& key) override;
    bool onKeyUp(const UKeyCode& key) override;
    void onFocus() override;
    void onFocusLost() override;

    // IEmbeddingFrameOld: kResultFalse for another view, no rectangle or while resizing.
    tresult resizeEmbeddedView(IEmbeddableViewOld* view, Rect* newSize) override;

private:
    tresult guarded(tresult fallback, const std::function<tresult()>& call);

    IPtr<IEmbeddableViewOld> m_foreignView;
    OPtr<PlugViewWrapperView> m_childWindow;
    bool m_resizing = false;
};

} // namespace Quillmark

#pragma once

#include "base/core/object/IPtr.h"
#include "ui/application/native/UChildWindow.h"

namespace Quillmark {

class UWrapPlaceholderView;

// Shows a view of a window in a child window at the same place: wrapping lifts the view
// out of its parent, leaving a placeholder there that keeps the layout position and makes
// the child window cover its visible part; unwrapping puts the view back with the
// placeholder's frame and attach bits, so layout changes made meanwhile are kept.
class UWrapViewIntoChildWindow : public UChildWindow {
    QM_CLASS(UWrapViewIntoChildWindow, UChildWindow)
public:
    // Holds the view and its current parent (none when it has none).
    explicit UWrapViewIntoChildWindow(UView* view);
    UWrapViewIntoChildWindow(const UWrapViewIntoChildWindow& other);
    // Unwraps the view first.
    ~UWrapViewIntoChildWindow() override;

    [[nodiscard]] CmObject* clone() const override { return new UWrapViewIntoChildWindow(*this); }

    // False, changing nothing, without a view or a former parent in a window, when the
    // view is wrapped already or is that window itself.
    bool wrapView();
    // False, changing nothing, unless the view is wrapped. Closes this window at once.
    bool unwrapView();
    // Covers the placeholder's visible part with this window and the view.
    void followPlaceholder();

    UView* getView() const { return m_view; }
    UWrapPlaceholderView* getPlaceholder() const { return m_placeholder; }
    const URect& getSavedFrame() const { return m_savedFrame; }

private:
    IPtr<UView> m_view;
    IPtr<UView> m_formerParent;
    URect m_savedFrame;
    IPtr<UWrapPlaceholderView> m_placeholder;
};

} // namespace Quillmark

#pragma once

#include "ui/views/view/UView.h"

namespace Quillmark {

class UWrapViewIntoChildWindow;

// Keeps the place of a view shown in a child window: it stands where the view stood,
// shows and hides the child window with itself, and has it follow every move and size
// change. It has no class name of its own.
class UWrapPlaceholderView : public UView {
public:
    UWrapPlaceholderView(const URect& frame, UWrapViewIntoChildWindow* owner);

    // The owner is going: nothing is passed on any more.
    void clearOwner() { m_owner = nullptr; }

    bool show() override;
    bool hide() override;
    bool attached(UView* parent) override;
    bool removed(UView* parent) override;
    bool setSize(const URect& frame, bool redraw) override;
    void onMove() override;

private:
    void showOwner(bool visible);

    // Not counted: the owner holds this view and clears the pointer before it goes.
    UWrapViewIntoChildWindow* m_owner;
};

} // namespace Quillmark

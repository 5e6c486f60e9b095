#pragma once

#include "ui/application/menus/IMenuItemFilter.h"

namespace Quillmark {

class GEditController;
class UWindow;

// Chooses the menu-bar entries an edit controller's context menu copies: command entries,
// not hidden, of a category other than "File", that the controller can interpret, or that
// an editor handler of the command manager takes while the controller has a window.
// Neither pointer is counted; the filter lives for one copy.
class EditContextFilter : public IMenuItemFilter {
public:
    EditContextFilter(GEditController* controller, UWindow* window);

    bool accept(UMenuItem& item) override { return match(item); }
    bool match(UMenuItem& item);

private:
    GEditController* m_controller;
    UWindow* m_window;
};

} // namespace Quillmark

#pragma once

namespace Quillmark {

class IWindowMenuBar;

// What windows ask of the application's event controller. It installs itself with
// setViewEventController while it exists.
class IViewEventController {
public:
    // The main menu bar, or null; no reference is added.
    virtual IWindowMenuBar* getMenuBar() = 0;

protected:
    ~IViewEventController() = default;
};

// Null while no event controller exists.
IViewEventController* viewEventController();
void setViewEventController(IViewEventController* controller);

} // namespace Quillmark

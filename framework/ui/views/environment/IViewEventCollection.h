#pragma once

namespace Quillmark {

class UPoint;
class UView;
class UWindow;

// The UI event collection as windows and views reach it: it runs the handlers a skin gives
// views for mouse events. It installs itself with setViewEventCollection once it holds a
// handler; until then windows report nothing. Points are in the window's coordinates.
class IViewEventCollection {
public:
    virtual void onMouseMove(UWindow& window, const UPoint& point) = 0;
    virtual void onMouseDown(UWindow& window, const UPoint& point) = 0;
    virtual void onMouseUp(UWindow& window, const UPoint& point) = 0;
    // The view is being destroyed: its handlers go, and it stops being the hover view.
    virtual void removeView(UView* view) = 0;

protected:
    ~IViewEventCollection() = default;
};

// Null while no collection is installed.
IViewEventCollection* viewEventCollection();
void setViewEventCollection(IViewEventCollection* collection);

} // namespace Quillmark

#pragma once

namespace Quillmark {

class GViewer;
class UDrawPort;
class UPoint;
class URect;

// Draws one piece of feedback of a drag through a port of the manipulator's overlay.
class IFeedbackDrawer {
public:
    virtual ~IFeedbackDrawer() = default;
    // point in the viewer's client coordinates; drawn is set to what the drawing covers.
    // False when nothing was drawn.
    virtual bool drawFeedback(GViewer* viewer, const UPoint& point, UDrawPort& port, URect& drawn) = 0;
};

} // namespace Quillmark

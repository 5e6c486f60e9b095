#pragma once

#include "ui/views/view/UView.h"

namespace Quillmark {

class GEditController;
class GEditUnitController;
class GViewer;

// The view that holds the viewers of one edit unit. Viewers attached inside it join its
// unit (GViewer::attached reads getUnit); a mouse-down or a "ContextMenu" request inside it
// first makes its unit the edit controller's active unit. The unit is a link, not a
// reference: a frame made with a unit registers itself with it (setFrame) and clears that
// on destruction; a copy links to the same unit without registering. Without a unit the
// frame is a plain view. Main thread only.
class GEditFrame : public UView {
    QM_CLASS(GEditFrame, UView)
public:
    GEditFrame() = default;
    GEditFrame(const URect& frame, GEditUnitController* unit);
    GEditFrame(const GEditFrame& other);
    GEditFrame& operator=(const GEditFrame&) = delete;
    ~GEditFrame() override;

    [[nodiscard]] CmObject* clone() const override { return new GEditFrame(*this); }
    // Activates the unit, then hands the press to the subview under point.
    bool onMouseDown(UPoint& point) override;
    // "ContextMenu" activates the unit; every message is answered 0.
    int32 handleMessage(FMessage& message) override;

    GEditUnitController* getUnit() const { return m_unit; }
    // Told by a unit that is destroyed before its frame.
    void forgetUnit() { m_unit = nullptr; }
    GEditController* getEditController() const;
    // The first viewer of the unit (list order) whose visible part holds the mouse.
    GViewer* findViewUnderMouse();

private:
    GEditUnitController* m_unit = nullptr;
};

} // namespace Quillmark

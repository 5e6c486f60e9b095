/*
 * Declares the tool that starts a line manipulator on a press, adding no state of its own to
 * GTool.
 */
#pragma once

#include "ui/tree/tools/GTool.h"

namespace Quillmark {

// Draws a line: a press starts a line manipulator.
class GLineTool : public GTool {
    QM_CLASS(GLineTool, GTool)
public:
    explicit GLineTool(GViewer* viewer);
    // Copying exists for clone(), which hands out a new tool as a raw pointer; assignment is ruled
    // out, so a tool cannot be overwritten in place.
    GLineTool(const GLineTool& other) = default;
    GLineTool& operator=(const GLineTool&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GLineTool(*this); }

    GManipulator* createManipulator(GViewer* viewer, const UPoint& point) override;
    UCursor* getCursor(const UPoint& point) override;
    const char16* getTitle() override;
    UBitmap* getIcon() override;
    const char8* getName() override { return "Curve Tool"; }
};

} // namespace Quillmark

#pragma once

#include "base/core/string/String.h"
#include "ui/tree/tools/GTool.h"

namespace Quillmark {

// Draws with the pencil: a press starts a direct manipulator, with a cross-hair hook when
// the viewer shows the cross-hair and the tool wants it (it does from the start).
class GDrawTool : public GTool {
    QM_CLASS(GDrawTool, GTool)
public:
    explicit GDrawTool(GViewer* viewer);
    GDrawTool(const GDrawTool& other) = default;
    GDrawTool& operator=(const GDrawTool&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GDrawTool(*this); }

    GManipulator* createManipulator(GViewer* viewer, const UPoint& point) override;
    UCursor* getCursor(const UPoint& point) override;
    const char16* getTitle() override;
    const char16* getTooltip() override;
    void setTooltip(const char16* text) override;
    UBitmap* getIcon() override;
    bool isDrawing() override { return true; }
    const char8* getName() override { return "Draw Tool"; }

private:
    String m_tooltip;
};

} // namespace Quillmark

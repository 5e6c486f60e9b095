#pragma once

#include "base/objects/containers/CmArray.h"
#include "ui/graphics/types/URect.h"
#include "ui/tree/manipulators/GManipulationHook.h"

namespace Quillmark {

class IFeedbackDrawer;

// Lets its drawers draw into the manipulator's overlay on the viewer's window (the viewer
// without one): drawn at the start, erased and drawn anew at every step, erased at the end.
// Erasing restores only the union of what the drawers reported at the previous step.
class GDrawFeedbackManipHook : public GManipulationHook {
    QM_CLASS(GDrawFeedbackManipHook, GManipulationHook)
public:
    static constexpr int32 kKind = 0;

    // With a drawer, one entry for it.
    GDrawFeedbackManipHook(IFeedbackDrawer* drawer, int32 owned);
    GDrawFeedbackManipHook(const GDrawFeedbackManipHook& other) = default;
    GDrawFeedbackManipHook& operator=(const GDrawFeedbackManipHook&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GDrawFeedbackManipHook(*this); }

    void update(GManipulator* manipulator, const UPoint& point) override;
    int32 getKind() const override { return kKind; }

    bool addEntry(IFeedbackDrawer* drawer, int32 owned);
    // In the coordinates of the port (the window's when the viewer has one).
    const URect& getDrawnArea() const { return m_drawnArea; }

private:
    URect m_drawnArea;
    CmArray m_entries { 0, 10 };
};

} // namespace Quillmark

#pragma once

#include "ui/tree/manipulators/GManipulationHook.h"

namespace Quillmark {

// Shows the viewer's cross-hair at the mouse point while a drag runs: at the start it shows
// one (with the lines asked for) or moves the one already shown, follows every step, and at
// the end removes it unless it was there before the drag. Inside a nested viewer the
// cross-hair belongs to the outer viewer, at the converted point.
class GCrossHairCursorManipHook : public GManipulationHook {
    QM_CLASS(GCrossHairCursorManipHook, GManipulationHook)
public:
    static constexpr int32 kKind = 0;

    GCrossHairCursorManipHook(bool verticalLine, bool horizontalLine);
    GCrossHairCursorManipHook(const GCrossHairCursorManipHook& other) = default;
    GCrossHairCursorManipHook& operator=(const GCrossHairCursorManipHook&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GCrossHairCursorManipHook(*this); }

    void update(GManipulator* manipulator, const UPoint& point) override;
    int32 getKind() const override { return kKind; }

    bool hidesAtEnd() const { return m_hideAtEnd; }

private:
    bool m_hideAtEnd = true;
    bool m_horizontalLine;
    bool m_verticalLine;
};

} // namespace Quillmark

#pragma once

#include "base/core/object/OPtr.h"
#include "ui/tree/manipulators/GManipulator.h"

namespace Quillmark {

class URubberBand;

// Selects with a rubber band from the press point: the band follows the mouse until the
// button goes up (Escape cancels, track then answers false); finishing adds the objects the
// viewer finds in the band to the selection, or with Ctrl held toggles each. It captures
// the mouse for the drag. A copy has no band of its own (it never tracks).
class GSelectManipulator : public GManipulator {
    QM_CLASS(GSelectManipulator, GManipulator)
public:
    GSelectManipulator() = default;
    // The band starts as the empty rectangle at start; its right and bottom edges follow.
    GSelectManipulator(GViewer* viewer, const UPoint& start, GSelection* selection);
    GSelectManipulator(const GSelectManipulator& other);
    GSelectManipulator& operator=(const GSelectManipulator&) = delete;
    ~GSelectManipulator() override;

    [[nodiscard]] CmObject* clone() const override { return new GSelectManipulator(*this); }

    bool track() override;
    bool finish() override;
    bool modifiesObjects() override { return false; }
    // The band's rectangle; empty without a band.
    virtual void getSelectionRect(URect& rect);

    bool isCancelled() const { return m_cancelled; }

private:
    void toggleFound(GSelection& selection, CmContainer& found);

    OPtr<URubberBand> m_band;
    bool m_cancelled = false;
};

} // namespace Quillmark

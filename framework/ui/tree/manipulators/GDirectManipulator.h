#pragma once

#include "ui/tree/manipulators/GManipulator.h"

namespace Quillmark {

// Drags a point: every new (offset, snapped, axis-locked, clamped) mouse position goes to
// the viewer's manipulateTo, which moves whatever the drag moves. It captures the mouse for
// the drag. Escape ends the drag as cancelled, but track still answers true so that the
// finish handler runs. Finishing is the base's (the handler, else false).
class GDirectManipulator : public GManipulator {
    QM_CLASS(GDirectManipulator, GManipulator)
public:
    // Options.
    static constexpr int32 kAutoScroll = 0x1;
    static constexpr int32 kFreeVertical = 0x2;
    static constexpr int32 kFreeHorizontal = 0x4;
    static constexpr int32 kSnaps = 0x8;
    static constexpr int32 kAxisLock = 0x10;
    static constexpr int32 kFeedbackEachStep = 0x20;
    static constexpr int32 kIgnoresEscape = 0x40;

    GDirectManipulator() = default;
    // target is kept, not owned, and not read here.
    GDirectManipulator(GViewer* viewer, const UPoint& start, int32 options, CmObject* target);
    GDirectManipulator(const GDirectManipulator& other) = default;
    GDirectManipulator& operator=(const GDirectManipulator&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GDirectManipulator(*this); }

    bool track() override;
    // Tells the viewer (manipulateTo).
    virtual void moveTo(const UPoint& point, const UPoint& previous);

    bool isCancelled() const { return m_cancelled; }
    CmObject* getTarget() const { return m_target; }
    int32 getDragOptions() const { return m_dragOptions; }
    const UPoint& getOffset() const { return m_offset; }

private:
    enum class Axis { kNone,
        kHorizontal,
        kVertical };

    Axis chooseAxis(const UPoint& current) const;
    void lockAxis(bool ctrlAtStart, Axis& axis, UPoint& current) const;
    void autoScroll(UPoint& current, URect& visible, bool& mayScroll);
    void clamp(UPoint& current, const URect& visible) const;
    void step(const UPoint& point, const UPoint& previous);

    CmObject* m_target = nullptr;
    int32 m_dragOptions = 0;
    bool m_cancelled = false;
    UPoint m_offset;
};

} // namespace Quillmark

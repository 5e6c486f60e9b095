#pragma once

#include "base/runtime/valueobjects/UIntValue.h"

#include <functional>

namespace Quillmark {

// The scroll position of a scrollable view: an integer value over the scrollable
// distance (the owner keeps maximum = content extent - visible extent), with the visible
// extent that a scroll bar shows as its thumb, and the line and page steps. A view that
// scrolls in whole rows or cells sets a snapping function, which moves each new position
// onto a resting place.
class UScrollValue : public UIntValue {
    QM_CMOBJECT_CLASS(UScrollValue, UIntValue)
public:
    // Directions of the snapping function: the nearest resting place, the one before the
    // position, the one after it.
    static constexpr int32 kSnapNearest = 0;
    static constexpr int32 kSnapBackward = 1;
    static constexpr int32 kSnapForward = 2;
    using SnapFunction = std::function<int32(int32 position, int32 direction)>;

    // Value, minimum and maximum 0; visible range -1; both steps 0 until set.
    UScrollValue();
    UScrollValue(const UScrollValue& other) = default;
    UScrollValue& operator=(const UScrollValue&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UScrollValue(*this); }

    // value as a UScrollValue (a subclass too), or null when it is none.
    static UScrollValue* cast(CmObject* value);
    // value itself, or a new scroll value when it is null.
    static IPtr<UValue> valueOrNew(UValue* value);

    // A different extent tells the dependents (kChanged).
    void setVisibleRange(int32 range);
    int32 getVisibleRange() const { return m_visibleRange; }
    // Both store at least 1 and tell nobody.
    void setLineStep(int32 step) { m_lineStep = step > 0 ? step : 1; }
    void setPageStep(int32 step) { m_pageStep = step > 0 ? step : 1; }
    // With a snapping function: the distance between the resting places after and before
    // the value.
    int32 getLineStep();
    int32 getPageStep() const { return m_pageStep; }

    // Empty removes it.
    void setSnapFunction(SnapFunction snap) { m_snap = std::move(snap); }
    bool hasSnapFunction() const { return bool(m_snap); }
    // The resting place of position in a direction; position itself without a function.
    int32 snap(int32 position, int32 direction) const { return m_snap ? m_snap(position, direction) : position; }
    // The value passes the snapping function (kSnapNearest) first.
    void setValue(int32 value) override;

private:
    int32 m_visibleRange = -1;
    int32 m_lineStep = 0;
    int32 m_pageStep = 0;
    SnapFunction m_snap;
};

} // namespace Quillmark

#pragma once

#include "base/runtime/valueobjects/UIntValue.h"

namespace Quillmark {

// A zoom factor behind an integer position, so that a slider or knob can drive it. The
// position runs over 0..10000 and maps onto minZoom..maxZoom along a square law: the
// factor changes slowly near the minimum and faster towards the maximum.
class UZoomValue : public UIntValue {
    QM_CMOBJECT_CLASS(UZoomValue, UIntValue)
public:
    static constexpr int32 kPositionRange = 10000;

    // Factor 1.0 at position 0; the maximum factor is whole.
    UZoomValue(double minZoom = 1.0, int32 maxZoom = 1);
    UZoomValue(const UZoomValue& other) = default;
    UZoomValue& operator=(const UZoomValue&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UZoomValue(*this); }

    // A new position sets the factor and tells the dependents; the target is not told.
    void setValue(int32 position) override;

    // Clamps z into the range; a new factor moves the position and tells the dependents,
    // and the target too with report.
    void setZoom(double z, bool report);
    // Ignored unless minZoom < maxZoom; clamps the factor into the new range.
    void setZoomRange(double minZoom, double maxZoom, bool report);
    double getZoom() const { return m_zoom; }
    double getMinZoom() const { return m_minZoom; }
    double getMaxZoom() const { return m_maxZoom; }

private:
    // Stores the position that the factor maps to, without setValue, and tells.
    void storeZoomPosition(bool report);

    double m_zoom = 1.0;
    double m_minZoom;
    double m_maxZoom;
};

} // namespace Quillmark

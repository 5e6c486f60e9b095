#pragma once

#include "ui/views/controls/UControl.h"

namespace Quillmark {

class UDrawPort;

// A level bar: the value's level in light green, the rest black, and a one-step peak
// segment from a second value. Levels are cut to whole steps. With kDraggable the mouse
// sets the value (Shift for fine steps). The wheel never changes the value. The scale is
// the peak value's dependent without a reference.
class UDrawnScale : public UControl {
    QM_CLASS(UDrawnScale, UControl)
public:
    static constexpr uint32 kVertical = 0x1;
    static constexpr uint32 kDraggable = 0x2;
    // Fine dragging divides the movement by this.
    static constexpr int32 kFineFactor = 10;

    UDrawnScale(const URect& frame, UValue* value, UValue* peakValue, uint32 style);
    UDrawnScale(const UDrawnScale& other);
    UDrawnScale& operator=(const UDrawnScale&) = delete;
    ~UDrawnScale() override;

    [[nodiscard]] CmObject* clone() const override { return new UDrawnScale(*this); }

    void setStep(int32 step) { m_step = step; }
    int32 getStep() const { return m_step; }
    bool isVertical() { return getStyle() & kVertical; }
    // The level cut down to whole steps of a length of n pixels.
    int32 levelLength(float level, int32 n) const;

    virtual float getLevel();
    virtual float getPeakLevel();
    float getStoredPeakLevel() const { return m_peakLevel; }

    void notify(CmObject* sender, int32 message) override;
    int32 handleMessage(FMessage& message) override;
    bool draw(const URect& update) override;
    bool onMouseDown(UPoint& p) override;
    bool isInteractive() override { return getStyle() & kDraggable; }

protected:
    // Refreshes the stored peak level and answers it.
    float takePeakLevel();
    // The peak segment for a bar of width x height.
    URect peakSegment(float peak, int32 width, int32 height);

private:
    // The value position for the pointer at p, unconstrained.
    int32 positionAt(const UPoint& p, int32 range);

    int32 m_step = 1;
    UValue* m_peakValue;
    float m_peakLevel = 0;
};

} // namespace Quillmark

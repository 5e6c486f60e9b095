#pragma once

#include "ui/controls/knobs/UKnob.h"
#include "ui/controls/knobs/KnobBitmapHolder.h"

namespace Quillmark {

class UBitmap;

// A knob drawn as the frame of a film strip that belongs to its value: frame
// int((count - 1) x v + 0.5), v turned with "invert". The input is the knob's.
//
// The film strip is held through a scaling holder: with "sizable" each new width of the
// view becomes the size of a square frame, and the strip is scaled once per size on the
// next draw. Drawing only copies a frame.
class UAnimatedKnob : public UKnob {
    QM_CLASS(UAnimatedKnob, UKnob)
public:
    // value null: a new integer value 0..100. strip may be null or a plain bitmap, which
    // shows nothing.
    UAnimatedKnob(const URect& frame, uint32 style, UValue* value, UBitmap* strip);
    // Shares the film strip and its scaled copy.
    UAnimatedKnob(const UAnimatedKnob& other);

    [[nodiscard]] CmObject* clone() const override { return new UAnimatedKnob(*this); }

    // With "shaped" a click counts only on a pixel of the strip's first frame whose alpha
    // is at least kShapeAlpha.
    bool onMouseDown(UPoint& p) override;
    void onSize(const URect& oldClient) override;
    void eraseIndicator(UDrawPort&, bool) override { }
    void drawFace(UDrawPort&, bool) override { }
    void drawIndicator(UDrawPort& port, const Point& point) override;
    // The size of one frame from now on; the strip is scaled to it when next drawn.
    virtual void setBitmapSize(const Point& size);

    // The strip as drawn, borrowed: the source at its own size, else its scaled copy.
    UBitmap* getStrip() { return m_strip.getBitmap(); }

    static constexpr int32 kShapeAlpha = 50;

private:
    bool isOpaqueAt(const UPoint& p);

    KnobBitmapHolder m_strip;
};

} // namespace Quillmark

#pragma once

#include "ui/graphics/UBitmap.h"
#include "base/core/object/OPtr.h"
#include "ui/graphics/types/UTransform2D.h"

namespace Quillmark {

// A bitmap of equal frames side by side (horizontal) or one above the other. It measures
// one frame; copies land in the current frame; controls draw a frame by index or by a
// value from 0 to 1. A frame count below 1 counts as 1. Frames are drawn through the
// device's drawBitmap, so that a draw port places them in its view.
class UFilmStrip : public UBitmap {
    QM_CLASS(UFilmStrip, UBitmap)
public:
    UFilmStrip(UBitmap* strip, int32 frameCount, bool horizontal, int32 interval, int32 currentFrame);

    [[nodiscard]] CmObject* clone() const override;

    int32 getWidth() const override;
    int32 getHeight() const override;
    void makeColorTransparent(const UColor& color) override;
    bool copyFrom(UBitmap& source, const Rect& sourceRect, const Rect& destination, int16 mode) override;
    [[nodiscard]] UBitmap* copyRegion(const Rect& rect) override;
    // A new strip whose frames are each scaled to width x height; null without a strip.
    [[nodiscard]] UBitmap* createScaled(int32 width, int32 height, int32 mode) override;
    // How many scaled strips createScaled has made in the process: what redrawing costs
    // in derivations is measured by it. UI thread only.
    static int64 getScaledCopyCount();

    // The frame's rectangle in the strip; the index is not checked.
    Rect getFrameRect(int32 index) const;
    void drawFrame(UDrawDevice& device, const Point& position, int32 index, int32 mode);
    // The value is clamped to 0..1 and picks the nearest frame.
    void drawValue(UDrawDevice& device, const Point& position, float value, int32 mode);
    // As drawValue, the frame stretched to size.
    void drawValue(UDrawDevice& device, const Point& position, const Point& size, float value, int32 mode);
    // The first frameCount x fraction frames as one block.
    void drawLeading(UDrawDevice& device, const Point& position, float fraction);

    UBitmap* getStrip() const { return m_strip.get(); }
    int32 getFrameCount() const { return m_frameCount; }
    bool isHorizontal() const { return m_horizontal; }
    int32 getCurrentFrame() const { return m_currentFrame; }
    int32 getInterval() const { return m_interval; }
    const UTransform2D& getFrameTransform() const { return *m_frameTransform; }

protected:
    ~UFilmStrip() override = default;

private:
    int32 frameIndexOf(float value) const;

    IPtr<UBitmap> m_strip;
    int32 m_frameCount = 1;
    bool m_horizontal = true;
    int32 m_currentFrame = 0;
    int32 m_interval = 0;
    OPtr<UTransform2D> m_frameTransform;
};

} // namespace Quillmark

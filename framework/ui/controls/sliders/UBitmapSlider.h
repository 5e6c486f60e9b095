#pragma once

#include "base/core/object/IPtr.h"
#include "ui/controls/sliders/USlider.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/types/UPoint.h"

namespace Quillmark {

// A slider that draws its track from a background bitmap and its handle from a handle
// bitmap, with an optional light strip, the value's text on the handle and a mark of the
// automated state. The background is drawn stretched ("scale"), as a track of three parts
// ("tiled"), as two states cut at the value ("split" and its kinds), as two segments
// ("segments"), or else 1:1 from the offset. A disabled value lays a translucent black
// over the track. Input, geometry, keys and wheel are the slider's.
//
// The slider holds a reference to each bitmap.
class UBitmapSlider : public USlider {
    QM_CLASS(UBitmapSlider, USlider)
public:
    // The handle length around the value's text: the widest text plus a margin, rounded
    // up by its remainder of 8.
    static constexpr int32 kValueTextMargin = 12;
    static int32 handleSizeForText(int32 widestText);

    // The style "scale" (kNoBackground) stretches the background and is not passed to the
    // slider. handle and background may be null.
    UBitmapSlider(const URect& frame, int32 style, UValue* value, UBitmap* handle, UBitmap* background,
        const UPoint& offset = UPoint());
    UBitmapSlider(const UBitmapSlider& other) = default;
    UBitmapSlider& operator=(const UBitmapSlider&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UBitmapSlider(*this); }

    // The whole slider is drawn anew.
    void onSize(const URect& oldClient) override;
    void drawTrack(UDrawPort& port, const URect& update) override;
    void drawHandle(UDrawPort& port, const URect& handle) override;
    // The slider's strip, narrowed by 2 across the track beside a handle bitmap.
    void getStripRect(const URect& handle, URect& strip) override;

    // The colour of the light strip and of the value text.
    void setStripColor(const UColor& color) { m_stripColor = color; }
    const UColor& getStripColor() const { return m_stripColor; }
    UBitmap* getBackground() const { return m_background.get(); }
    UBitmap* getHandleBitmap() const { return m_handleBitmap.get(); }
    const UPoint& getOffset() const { return m_offset; }
    bool isScaleBackground() const { return m_scaleBackground; }

protected:
    void setHandleBitmap(UBitmap* handle) { m_handleBitmap = handle; }

private:
    void initLook();
    // The widest of the value's texts at its two ends, in the scheme's value font.
    int32 widestValueText();
    // The background cut at the value into its two states (two halves), one piece a call.
    void drawSplit(UDrawPort& port, float position);
    void drawSegments(UDrawPort& port, float position);
    // The piece [from, to) along the track from half 0 (upper or left) or 1 (lower or
    // right) of the background, at its own place; empty pieces are skipped.
    void drawHalfPiece(UDrawPort& port, int32 half, int32 from, int32 to);
    void drawValueHandle(UDrawPort& port, const URect& handle, const String& text);
    void drawAutomatedMark(UDrawPort& port, const URect& handle);

    IPtr<UBitmap> m_background;
    UPoint m_offset;
    IPtr<UBitmap> m_handleBitmap;
    UColor m_stripColor;
    bool m_scaleBackground = false;
};

} // namespace Quillmark

#pragma once

#include "ui/controls/scales/UDrawnScale.h"
#include "ui/graphics/caches/DerivedBitmap.h"
#include "ui/graphics/types/UPoint.h"

#include <memory>

namespace Quillmark {

class UBitmap;

// A level bar drawn 1:1 from a lit and an unlit bitmap (the unlit one read at an offset);
// without a lit bitmap it draws as the drawn scale. With kScaleToView both bitmaps are
// scaled to the client size, once per size.
class UBitmapScale : public UDrawnScale {
    QM_CLASS(UBitmapScale, UDrawnScale)
public:
    static constexpr uint32 kScaleToView = 0x4;

    UBitmapScale(const URect& frame, UValue* value, UValue* peakValue, uint32 style, UBitmap* lit, UBitmap* unlit,
        const UPoint& unlitOffset);
    // Derived bitmaps of its own on the same sources and sizes.
    UBitmapScale(const UBitmapScale& other);
    UBitmapScale& operator=(const UBitmapScale&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UBitmapScale(*this); }

    bool draw(const URect& update) override;
    void onSize(const URect& oldClient) override;
    // The pixel edge of the level: its width, or for a vertical bar the lit part's top.
    int32 getLevelPosition();

private:
    void sizeBitmaps();

    std::unique_ptr<DerivedBitmap> m_lit;
    std::unique_ptr<DerivedBitmap> m_unlit;
    UPoint m_unlitOffset;
};

} // namespace Quillmark

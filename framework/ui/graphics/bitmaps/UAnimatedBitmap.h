#pragma once

#include "ui/graphics/bitmaps/UDelegatedBitmap.h"

namespace Quillmark {

class IBitmapPainter;

// A delegated bitmap whose drawing a painter (an animation) can take over.
class UAnimatedBitmap : public UDelegatedBitmap {
    QM_CLASS(UAnimatedBitmap, UDelegatedBitmap)
public:
    explicit UAnimatedBitmap(UBitmap* delegate);
    // The same delegate and painter.
    UAnimatedBitmap(const UAnimatedBitmap& other);

    [[nodiscard]] CmObject* clone() const override { return new UAnimatedBitmap(*this); }

    // The painter's drawing when it answers true, else the delegate's.
    bool draw(UDrawDevice& device, const Rect& source, const Rect& destination, int16 mode) override;

    // Not owned; the animation that sets it removes it before it goes. Null: none.
    void setPainter(IBitmapPainter* painter) { m_painter = painter; }
    IBitmapPainter* getPainter() const { return m_painter; }

protected:
    ~UAnimatedBitmap() override = default;

private:
    IBitmapPainter* m_painter = nullptr;
};

} // namespace Quillmark

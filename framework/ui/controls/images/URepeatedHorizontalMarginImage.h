#pragma once

#include "ui/controls/images/UImage.h"

namespace Quillmark {

// The left strip (left margin wide) and the right strip of the bitmap once at the ends, the
// middle strip repeated unscaled between them, the last copy cut.
class URepeatedHorizontalMarginImage : public UImage {
    QM_CLASS(URepeatedHorizontalMarginImage, UImage)
public:
    // Zero margins stay zero: the whole bitmap repeats across.
    URepeatedHorizontalMarginImage(const URect& frame, UBitmap* bitmap, int32 type, const URect& margins);
    URepeatedHorizontalMarginImage(const URepeatedHorizontalMarginImage& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new URepeatedHorizontalMarginImage(*this); }

    bool drawBackground(const URect& update) override;

    const URect& getMargins() const { return m_margins; }
    int32 getType() const { return m_type; }

private:
    int32 m_type;
    URect m_margins;
};

} // namespace Quillmark

#pragma once

#include "ui/controls/images/UImage.h"

namespace Quillmark {

// The top strip (top margin high) and the bottom strip of the bitmap once at the ends, the
// middle strip repeated unscaled between them, the last copy cut.
class URepeatedVerticalMarginImage : public UImage {
    QM_CLASS(URepeatedVerticalMarginImage, UImage)
public:
    // Zero margins stay zero: the whole bitmap repeats down.
    URepeatedVerticalMarginImage(const URect& frame, UBitmap* bitmap, int32 type, const URect& margins);
    URepeatedVerticalMarginImage(const URepeatedVerticalMarginImage& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new URepeatedVerticalMarginImage(*this); }

    bool drawBackground(const URect& update) override;

    const URect& getMargins() const { return m_margins; }
    int32 getType() const { return m_type; }

private:
    int32 m_type;
    URect m_margins;
};

} // namespace Quillmark

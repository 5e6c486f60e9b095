#pragma once

#include "ui/controls/images/UImage.h"

namespace Quillmark {

// The bitmap stretched over the client area, or with kKeepAspect as large as fits at its
// aspect ratio (a bitmap that fits as it is stays unscaled), centred.
class UScaledImage : public UImage {
    QM_CLASS(UScaledImage, UImage)
public:
    // Keeps the high 16 bits of type as its flags.
    UScaledImage(const URect& frame, UBitmap* bitmap, int32 type);
    UScaledImage(const UScaledImage& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UScaledImage(*this); }

    bool drawBackground(const URect& update) override;
    // Every size change redraws the whole view.
    void onSize(const URect& oldClient) override;

    int32 getFlags() const { return m_flags; }

private:
    int32 m_flags;
};

} // namespace Quillmark

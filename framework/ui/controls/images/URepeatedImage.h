#pragma once

#include "ui/controls/images/UImage.h"

namespace Quillmark {

// The bitmap repeated unscaled across (kRepeatAcross), down (kRepeatDown) or both ways,
// the last tiles cut; only tiles that meet the update area are drawn.
class URepeatedImage : public UImage {
    QM_CLASS(URepeatedImage, UImage)
public:
    URepeatedImage(const URect& frame, UBitmap* bitmap, int32 type);
    URepeatedImage(const URepeatedImage& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new URepeatedImage(*this); }

    bool drawBackground(const URect& update) override;

    int32 getType() const { return m_type; }

private:
    int32 m_type;
};

} // namespace Quillmark

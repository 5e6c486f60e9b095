#pragma once

#include "ui/controls/textures/UTextureView.h"

namespace Quillmark {

class UBitmap;

// A texture view that shows a bitmap once at its origin (a rendered template's snapshot).
class UTextureImageView : public UTextureView {
    QM_CLASS(UTextureImageView, UTextureView)
public:
    UTextureImageView(const URect& rect, UBitmap* bitmap, int32 alpha);
    UTextureImageView(const UTextureImageView& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UTextureImageView(*this); }
};

} // namespace Quillmark

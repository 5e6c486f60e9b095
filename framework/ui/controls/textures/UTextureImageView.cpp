#include "ui/controls/textures/UTextureImageView.h"

#include "ui/controls/textures/UImageTexture.h"

namespace Quillmark {

UTextureImageView::UTextureImageView(const URect& rect, UBitmap* bitmap, int32 alpha)
    : UTextureView(rect, new UImageTexture(bitmap, alpha))
{
}

} // namespace Quillmark

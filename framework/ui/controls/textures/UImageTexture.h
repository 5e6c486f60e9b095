#pragma once

#include "ui/controls/textures/UTexture.h"

namespace Quillmark {

// The bitmap once, 1:1 at the view's origin.
class UImageTexture : public UTexture {
public:
    UImageTexture(UBitmap* bitmap, int32 alpha)
        : UTexture(bitmap, kClient, alpha)
    {
    }

protected:
    void draw(UDrawPort& port, UView& view, const Rect& client, const Rect& update) override;
};

} // namespace Quillmark

#pragma once

#include "ui/controls/textures/UTexture.h"

namespace Quillmark {

// Stretches the bitmap over the reference frame; the view shows the part under it. A
// frame of width or height 0 draws nothing.
class UScaledTexture : public UTexture {
public:
    using UTexture::UTexture;

protected:
    void draw(UDrawPort& port, UView& view, const Rect& client, const Rect& update) override;
};

} // namespace Quillmark

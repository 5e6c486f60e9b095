#pragma once

#include "ui/controls/textures/UTexture.h"

namespace Quillmark {

// Tiles the bitmap over the view with the tile grid anchored at the reference frame's
// origin, also for origins left of or above it.
class UTiledTexture : public UTexture {
public:
    using UTexture::UTexture;

protected:
    void draw(UDrawPort& port, UView& view, const Rect& client, const Rect& update) override;
};

} // namespace Quillmark

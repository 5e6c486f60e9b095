#include "ui/views/animation/BitmapAnimation.h"

#include "ui/graphics/bitmaps/UAnimatedBitmap.h"
#include "ui/views/animation/UBlendAnimation.h"
#include "ui/views/animation/URotateAnimation.h"

#include <cstring>

namespace Quillmark {

OPtr<UAnimation> createBitmapAnimation(const char8* kind, CmObject* target, UBitmap* bitmap)
{
    if (!kind || !bitmap || !bitmap->isTypeOf("UAnimatedBitmap", true))
        return nullptr;
    auto* animated = static_cast<UAnimatedBitmap*>(bitmap);
    if (std::strcmp(kind, "blend") == 0) {
        OPtr<UAnimation> blend = adoptRef<UAnimation>(new UBlendAnimation(target, animated));
        blend->setPlayMode(UAnimation::kPlayBackAndForth);
        return blend;
    }
    if (std::strcmp(kind, "rotate") == 0)
        return adoptRef<UAnimation>(new URotateAnimation(target, animated));
    return nullptr;
}

} // namespace Quillmark

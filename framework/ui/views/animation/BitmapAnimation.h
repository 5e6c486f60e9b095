#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class CmObject;
class UAnimation;
class UBitmap;

// The animation of a kind name for an animated bitmap: "blend" fades it out and in, back
// and forth; "rotate" turns it once. Null for any other name (compared exactly) and for a
// bitmap that is not animated.
OPtr<UAnimation> createBitmapAnimation(const char8* kind, CmObject* target, UBitmap* bitmap);

} // namespace Quillmark

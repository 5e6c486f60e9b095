#pragma once

#include "base/core/object/IPtr.h"

namespace Quillmark {

class UBitmap;

// Gives a bitmap another opacity for the life of a local object and then the saved one
// back. A null bitmap makes it do nothing.
class BitmapOpacityScope {
public:
    BitmapOpacityScope(UBitmap* bitmap, float opacity);
    ~BitmapOpacityScope();
    BitmapOpacityScope(const BitmapOpacityScope&) = delete;
    BitmapOpacityScope& operator=(const BitmapOpacityScope&) = delete;

private:
    IPtr<UBitmap> m_bitmap;
    float m_savedOpacity = 1.0f;
};

} // namespace Quillmark

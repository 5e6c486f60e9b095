#pragma once

#include "base/objects/object/CmObject.h"

namespace Quillmark {

// The framework's image object. So far only its identity is used: data packages and the
// converter registry carry bitmaps by reference and tell them by their type test.
class UBitmap : public CmObject {
    QM_CLASS(UBitmap, CmObject)
public:
    UBitmap() = default;
    UBitmap(const UBitmap&) = default;
    UBitmap& operator=(const UBitmap&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UBitmap(*this); }
};

} // namespace Quillmark

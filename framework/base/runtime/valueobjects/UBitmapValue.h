#pragma once

#include "base/core/object/IPtr.h"
#include "base/runtime/valueobjects/UValue.h"

namespace Quillmark {

// An on/off value holding one picture (a bitmap, or any CmObject): on while it holds one.
class UBitmapValue : public UValue {
    QM_CMOBJECT_CLASS(UBitmapValue, UValue)
public:
    UBitmapValue() = default;
    // A new value holding the same bitmap, with fresh flags, tag, target and formatter.
    UBitmapValue(const UBitmapValue& other);
    UBitmapValue& operator=(const UBitmapValue&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UBitmapValue(*this); }

    // Holds a reference to bitmap; a different bitmap reports kChanged.
    void setBitmap(CmObject* bitmap);
    void setBitmapNotify(CmObject* bitmap);
    CmObject* getBitmap() const { return m_bitmap.get(); }

private:
    IPtr<CmObject> m_bitmap;
};

} // namespace Quillmark

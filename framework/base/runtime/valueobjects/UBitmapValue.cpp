/*
 * Keeps the kOn flag in step with whether a bitmap is held.
 */
#include "base/runtime/valueobjects/UBitmapValue.h"

namespace Quillmark {

QM_REGISTER_CLASS(UBitmapValue, &UValue::metaClassRecord);

UBitmapValue::UBitmapValue(const UBitmapValue& other)
    : UValue()
    , m_bitmap(other.m_bitmap)
{
    setFlags(kOn, m_bitmap.get() != nullptr);
}

void UBitmapValue::setBitmap(CmObject* bitmap)
{
    if (bitmap == m_bitmap.get())
        return;
    m_bitmap = bitmap;
    bool on = bitmap != nullptr;
    // Going between none and a bitmap sends kChanged twice, swapping one bitmap for another once.
    if (on != ((flags() & kOn) != 0)) {
        setFlags(kOn, on);
        changed(kChanged);
    }
    changed(kChanged);
}

void UBitmapValue::setBitmapNotify(CmObject* bitmap)
{
    setBitmap(bitmap);
    // Runs even when setBitmap returned early for the same bitmap.
    notifyTarget();
}

} // namespace Quillmark

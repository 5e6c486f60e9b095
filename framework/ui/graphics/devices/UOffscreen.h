#pragma once

#include "ui/graphics/devices/UPhysicalDrawDevice.h"

namespace Quillmark {

class UBitmap;

// The physical draw device that draws into a bitmap: its back end is the graphics
// factory's device on the bitmap's platform image. Made for one drawing pass; the bitmap
// must outlive it. Without a factory or an image it draws nothing.
class UOffscreen : public UPhysicalDrawDevice {
    QM_CLASS(UOffscreen, UPhysicalDrawDevice)
public:
    // No bitmap and no back end.
    UOffscreen() = default;
    explicit UOffscreen(UBitmap* bitmap);
    // Shares the back end and the bitmap.
    UOffscreen(const UOffscreen& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UOffscreen(*this); }

    UBitmap* getBitmap() const { return m_bitmap; }

private:
    UBitmap* m_bitmap = nullptr;
};

} // namespace Quillmark

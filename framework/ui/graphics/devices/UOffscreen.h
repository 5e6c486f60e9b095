#pragma once

#include "ui/graphics/devices/UPhysicalDrawDevice.h"

namespace Quillmark {

class UBitmap;

// The physical draw device that draws into a bitmap: its back end is the graphics
// factory's device on the bitmap's platform image. Made for one drawing pass; the bitmap
// must outlive it. Without a factory or an image it draws nothing.
//
// A view given at construction is linked to the device while it has a back end, so that
// the view's subtree draws into the bitmap; the device, or the first of its clones to go,
// unlinks it.
class UOffscreen : public UPhysicalDrawDevice {
    QM_CLASS(UOffscreen, UPhysicalDrawDevice)
public:
    // No bitmap and no back end.
    UOffscreen() = default;
    // view may be null.
    explicit UOffscreen(UBitmap* bitmap, IDeviceView* view = nullptr);
    // Shares the back end and the bitmap, and repeats the link without telling the view.
    UOffscreen(const UOffscreen& other) = default;
    ~UOffscreen() override;

    [[nodiscard]] CmObject* clone() const override { return new UOffscreen(*this); }

    UBitmap* getBitmap() const { return m_bitmap; }

private:
    UBitmap* m_bitmap = nullptr;
    bool m_told = false;
};

} // namespace Quillmark

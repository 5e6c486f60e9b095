#pragma once

#include "ui/graphics/interfaces/IBitmapAccessor.h"
#include "ui/graphics/cairo/bitmaps/CairoBitmap.h"
#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"

namespace Quillmark::Graphics {

// The lock on a CairoBitmap's pixels, which it presents in place. Without
// kLockPremultiplied the pixels of a bitmap with alpha are turned into straight alpha for
// the lock and premultiplied again when it ends. Every lock may write; a kLockWrite lock
// gives the bitmap an alpha channel, and an opaque bitmap has its alpha bytes set to 255
// again when the lock ends. The accessor keeps the bitmap alive while it exists.
class CairoBitmapAccessor : public FObject, public IBitmapAccessor {
    QM_CLASS(CairoBitmapAccessor, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    CairoBitmapAccessor(CairoBitmap& bitmap, int32 mode);
    CairoBitmapAccessor(const CairoBitmapAccessor&) = delete;
    CairoBitmapAccessor& operator=(const CairoBitmapAccessor&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    int32 getPixelFormat() override { return kPixelFormatBGRA; }
    int32 getRowBytes() override { return m_bitmap->rowBytes(); }
    uint8* getRow(int32 y) override;

private:
    // Ends the lock.
    ~CairoBitmapAccessor() override;

    IPtr<CairoBitmap> m_bitmap;
    int32 m_mode;
};

} // namespace Quillmark::Graphics

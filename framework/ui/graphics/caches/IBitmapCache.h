#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class UBitmap;

// Bitmaps kept under names.
class IBitmapCache : public FUnknown {
public:
    static constexpr FUID iid { 0xF1C310A6, 0x64C54944, 0xB5804E12, 0x1F508B4F };

    // Appends the name and a reference to the bitmap (none for null); a name already held
    // is added again. False when the entry cannot be added.
    virtual bool addBitmap(const char8* name, UBitmap* bitmap) = 0;
    // The bitmap of the first entry of exactly the name, borrowed; null when absent.
    virtual UBitmap* findBitmap(const char8* name) = 0;
    // Empties the cache; a bitmap that the derived-bitmap cache kept alive only as the
    // source of a derivation leaves that cache too.
    virtual void removeAll() = 0;

protected:
    ~IBitmapCache() = default;
};

} // namespace Quillmark

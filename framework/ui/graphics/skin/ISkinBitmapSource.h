#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class UBitmap;
class UBitmapCollection;

// The bitmaps of the current skin by name. The skin holder installs itself as the current
// source; without one there is no skin and every lookup finds nothing.
class ISkinBitmapSource {
public:
    // The skin's bitmap of the name, borrowed; with load, its image is loaded on demand.
    // Null when the skin has none.
    virtual UBitmap* getBitmap(const char8* name, bool load) = 0;
    // The skin's bitmap collection of the name, borrowed; null when the skin has none.
    virtual UBitmapCollection* getBitmapCollection(const char8* name) = 0;

    // The installed source, borrowed; null without one.
    static ISkinBitmapSource* current();
    // Installs the source (not owned); null removes it.
    static void setCurrent(ISkinBitmapSource* source);

protected:
    ~ISkinBitmapSource() = default;
};

} // namespace Quillmark

#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class UBitmap;

// The skin that the script object "Skin" reads and adds to: the current skin holder's
// description. The skin holder installs it, so that the script objects need nothing of
// the holder; without one there is no skin, and "Skin" finds and adds no bitmap.
class IScriptSkin {
public:
    // The skin's bitmap of the name, its image loaded on demand, borrowed; null when
    // there is no skin or it has none.
    virtual UBitmap* findBitmap(const char8* name) = 0;
    // Adds a bitmap element of the name showing bitmap to the skin's resources; false
    // when there is no skin.
    virtual bool addBitmap(const char8* name, UBitmap* bitmap) = 0;

    // The installed skin, borrowed; null without one.
    static IScriptSkin* current();
    // Installs the skin (not owned); null removes it.
    static void setCurrent(IScriptSkin* skin);

protected:
    ~IScriptSkin() = default;
};

} // namespace Quillmark

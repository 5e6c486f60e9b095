#pragma once

#include "base/core/object/Types.h"

#include <memory>

namespace Quillmark {

class URect;
class UWindow;

// An overlay filled with a standard colour above a window, for feedback that follows the
// mouse (a ghost bar, an insertion mark) without touching the views below. The application's
// start installs USprite's maker; without one no sprite is made and such feedback is not
// shown.
class ISprite {
public:
    virtual ~ISprite() = default;
    // Shows the sprite.
    virtual void createView() = 0;
    // Moves the sprite to r, in the window's coordinates.
    virtual void setRect(const URect& r) = 0;
    // Hides the sprite.
    virtual void removeView() = 0;

    using Maker = std::unique_ptr<ISprite> (*)(UWindow& window, const URect& rect, int32 standardColor);
    // Null removes the maker.
    static void setMaker(Maker maker);
    // Null without a maker.
    static std::unique_ptr<ISprite> make(UWindow& window, const URect& rect, int32 standardColor);
};

} // namespace Quillmark

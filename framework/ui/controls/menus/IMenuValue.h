#pragma once

#include "base/core/object/FUnknown.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class IMenuContainer;

// A value whose choices are the entries of a menu, as other modules and the host see it.
// The operations keep this order; other modules call them by place.
class IMenuValue : public FUnknown {
public:
    static constexpr FUID iid { 0x26288B25, 0x9C3943DA, 0x9C4CA12D, 0xB682160E };

    // The integer is an entry's tag (true) or an entry's flat position (false).
    virtual void setUseTags(bool useTags) = 0;
    virtual bool usesTags() = 0;
    // The menu's own interface, borrowed; null without a menu.
    virtual IMenuContainer* getMenu() = 0;
    // The range again from the menu's entries.
    virtual void updateRange() = 0;
    // What the value does before its menu pops up.
    virtual void beforePopup() = 0;

protected:
    ~IMenuValue() = default;
};

} // namespace Quillmark

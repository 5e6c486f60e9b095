#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A menu that can be shown as a popup.
class IMenuPopup : public FUnknown {
public:
    static constexpr FUID iid { 0xCD7AA5E1, 0x8C7D4341, 0xAA35ED30, 0x19171C07 };

    // Tracks the menu at a screen point; the chosen item is selected at once. tag (when
    // given) receives its tag. 0 when an item was chosen, 1 when none was.
    virtual int32 popup(int32 x, int32 y, int32 preselectPosition, int32* tag, int32 preselectTag) = 0;

protected:
    ~IMenuPopup() = default;
};

} // namespace Quillmark

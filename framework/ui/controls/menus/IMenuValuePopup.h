#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class UPoint;
class UView;

// A menu value that shows a popup of its own in place of a list of its entries (a preset
// list, a colour set): the option menu asks its value for this interface before it makes
// a list.
class IMenuValuePopup : public FUnknown {
public:
    static constexpr FUID iid { 0x5C1E27A4, 0x3B6F4D92, 0x8E0A71C3, 0xD94B2F60 };

    // Opens the popup at a screen point for the control; true when a choice was made.
    virtual bool popupFor(const UPoint& screenPoint, UView* control) = 0;

protected:
    ~IMenuValuePopup() = default;
};

} // namespace Quillmark

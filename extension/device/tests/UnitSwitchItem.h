#pragma once

#include "extension/protocol/UnitFrames.h"

#include "base/core/object/Types.h"

#include <vector>

// A switch item of a unit as its decoder reads it: area, element and the value pressed (1)
// or released (0). With a modifier (0 to 255) the item is of the switch's kind with modifier
// (6) and carries it last.
inline std::vector<Quillmark::uint8> unitSwitchItem(Quillmark::uint8 area, Quillmark::uint8 element,
    Quillmark::uint8 value, Quillmark::int32 modifier = -1)
{
    constexpr Quillmark::uint8 kPlainSwitch = 0;
    constexpr Quillmark::uint8 kSwitchWithModifier = 6;
    std::vector<Quillmark::uint8> item(UnitFrames::kItemHeaderLength, 0);
    item[UnitFrames::kItemTypeOffset] = UnitFrames::kItemControl;
    item.insert(item.end(), { 0, modifier < 0 ? kPlainSwitch : kSwitchWithModifier, area, element, value });
    if (modifier >= 0)
        item.push_back(Quillmark::uint8(modifier));
    UnitFrames::set32(item.data() + UnitFrames::kLengthOffset, Quillmark::uint32(item.size()));
    return item;
}

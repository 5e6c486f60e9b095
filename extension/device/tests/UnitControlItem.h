#pragma once

#include "extension/protocol/UnitFrames.h"

#include "base/core/object/Types.h"

#include <vector>

// A control item of a unit as its decoder reads it: the item header, then the item's class,
// its kind, area and element, then the data bytes.
inline std::vector<Quillmark::uint8> unitItemOfClass(Quillmark::uint8 itemClass, Quillmark::uint8 kind,
    Quillmark::uint8 area, Quillmark::uint8 element, const std::vector<Quillmark::uint8>& data)
{
    std::vector<Quillmark::uint8> item(UnitFrames::kItemHeaderLength, 0);
    item[UnitFrames::kItemTypeOffset] = UnitFrames::kItemControl;
    item.insert(item.end(), { itemClass, kind, area, element });
    item.insert(item.end(), data.begin(), data.end());
    UnitFrames::set32(item.data() + UnitFrames::kLengthOffset, Quillmark::uint32(item.size()));
    return item;
}

// The same of the controls' class (0): switches, encoders, faders, touch sensors.
inline std::vector<Quillmark::uint8> unitControlItem(Quillmark::uint8 kind, Quillmark::uint8 area,
    Quillmark::uint8 element, const std::vector<Quillmark::uint8>& data)
{
    return unitItemOfClass(0, kind, area, element, data);
}

// A switch item: area, element and the value pressed (1) or released (0). With a modifier
// (0 to 255) the item is of the switch's kind with modifier (6) and carries it last.
inline std::vector<Quillmark::uint8> unitSwitchItem(Quillmark::uint8 area, Quillmark::uint8 element,
    Quillmark::uint8 value, Quillmark::int32 modifier = -1)
{
    constexpr Quillmark::uint8 kPlainSwitch = 0;
    constexpr Quillmark::uint8 kSwitchWithModifier = 6;
    if (modifier < 0)
        return unitControlItem(kPlainSwitch, area, element, { value });
    return unitControlItem(kSwitchWithModifier, area, element, { value, Quillmark::uint8(modifier) });
}

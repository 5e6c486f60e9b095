#pragma once

#include "base/core/object/Types.h"

#include <array>

namespace RUX {

class ITQ16D_Device;

// The bass management of the racks, which split a surround monitor's low frequencies off to
// the subwoofer themselves. The rack's setup page keeps its values in the host store,
// section "Rux700 BassManagement", with the name of the surround format they were made for
// ("surroundType"); they count only while the selected speaker output has that format,
// except the switch "bass_management", which always counts.

// Sets the rack's "surround_monitor/bass_management/" items through its gated
// setSetupValue without sending them: for a monitor without a surround format only the
// three switches, all "off"; otherwise the crossover filters, the attenuations (att1 is 0
// for the formats without an LFE split, att2 for the cinema 7.x formats), the amplifier
// and the switches. A filter index outside its list gives the default index 1. Nothing for
// a null rack. Main thread only.
void sendBassManagement(ITQ16D_Device* rack);

// The texts of the filters' settings, by their stored index.
inline constexpr std::array<const Quillmark::char16*, 5> kHighPassWords { u"THRU", u"80-12", u"80-12L", u"80-24",
    u"80-24L" };
inline constexpr std::array<const Quillmark::char16*, 4> kFirstLowPassWords { u"THRU", u"80-24", u"80-24L", u"120-42" };
inline constexpr std::array<const Quillmark::char16*, 4> kSecondLowPassWords { u"THRU", u"80-24", u"80-24L", u"MUTE" };
// The prefix of the racks' bass-management items.
inline constexpr const Quillmark::char8* kBassManagementItemPrefix = "surround_monitor/bass_management/";

// Where the values are stored, and the key of the format they were made for.
inline constexpr const Quillmark::char8* kBassManagementSection = "Rux700 BassManagement";
inline constexpr const Quillmark::char8* kSurroundFormatKey = "surroundType";
// The key of the stored switch.
inline constexpr const Quillmark::char8* kBassManagementSwitchKey = "bass_management";

} // namespace RUX

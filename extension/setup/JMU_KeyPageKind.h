#pragma once

#include "base/core/object/Types.h"

namespace JMU_HardwareSetup {

// One design of key page of the master window: the setup item of the unit "JMX-100" its
// rows edit, the bank number of its first page (a kind with several pages adds the page's
// bank index), its row count, whether its rows have titles, and the letter of its row
// labels in the skin.
struct KeyPageKind {
    const Quillmark::char8* itemName;
    Quillmark::int32 firstBank;
    Quillmark::int32 rows;
    bool titles;
    const Quillmark::char8* label;
};

inline constexpr KeyPageKind kUserAssignablePanel { "UserAssign", 0, 12, false, "U" };
inline constexpr KeyPageKind kUserAssignableTouchPanelBank { "UserAssign", 1, 24, true, "U" };
inline constexpr KeyPageKind kUserAssignableADR { "UserAssign", 5, 7, true, "U" };
inline constexpr KeyPageKind kCommunicationPanel { "Communication", 0, 2, false, "C" };
inline constexpr KeyPageKind kCommunicationTouchPanel { "Communication", 1, 12, true, "C" };
inline constexpr KeyPageKind kEditBank { "Edit", 0, 24, true, "E" };

} // namespace JMU_HardwareSetup

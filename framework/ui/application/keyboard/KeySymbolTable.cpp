/*
 * Converts between X key symbols and the framework's virtual keys, in both directions, by a linear
 * search of one constant table. A symbol stands in one pair at most, so the search by symbol has a
 * single answer and can stop at the first hit. A virtual key may stand in several pairs, so the
 * search by virtual key collects a list. The lookups share only the table, which is built at
 * compile time, and keep no state between calls.
 */
#include "ui/application/keyboard/KeySymbolTable.h"

#include "ui/views/input/UKeyCode.h"

#include <array>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace Quillmark {
namespace {

// The virtual key comes first in a row. Swapped members do not compile for symbols above 255,
// because the braces refuse the narrowing to uint8; only a small symbol such as space (0x20) would
// slip through.
struct KeyPair {
    uint8 virtualKey;
    uint32 keysym;
};

// Virtual keys by their place in UKeyCode's key name table. The keys of the main block and
// the keypad first, then the editing block, the application key and the media keys.
constexpr std::array kKeyPairs {
    KeyPair { 54, XKB_KEY_Shift_R },
    KeyPair { 54, XKB_KEY_Shift_L },
    KeyPair { 55, XKB_KEY_Control_R },
    KeyPair { 55, XKB_KEY_Control_L },
    KeyPair { 56, XKB_KEY_Alt_R },
    KeyPair { 56, XKB_KEY_Alt_L },
    KeyPair { 56, XKB_KEY_ISO_Level3_Shift },
    KeyPair { 1, XKB_KEY_BackSpace },
    KeyPair { 2, XKB_KEY_Tab },
    KeyPair { 2, XKB_KEY_ISO_Left_Tab },
    KeyPair { 4, XKB_KEY_Return },
    KeyPair { 5, XKB_KEY_Pause },
    KeyPair { 6, XKB_KEY_Escape },
    KeyPair { 7, XKB_KEY_space },
    KeyPair { 38, XKB_KEY_KP_Delete },
    KeyPair { 24, XKB_KEY_KP_Insert },
    KeyPair { 25, XKB_KEY_KP_End },
    KeyPair { 26, XKB_KEY_KP_Down },
    KeyPair { 27, XKB_KEY_KP_Next },
    KeyPair { 28, XKB_KEY_KP_Left },
    KeyPair { 29, XKB_KEY_KP_Begin },
    KeyPair { 30, XKB_KEY_KP_Right },
    KeyPair { 31, XKB_KEY_KP_Home },
    KeyPair { 32, XKB_KEY_KP_Up },
    KeyPair { 33, XKB_KEY_KP_Prior },
    KeyPair { 23, XKB_KEY_Help },
    KeyPair { 24, XKB_KEY_KP_0 },
    KeyPair { 25, XKB_KEY_KP_1 },
    KeyPair { 26, XKB_KEY_KP_2 },
    KeyPair { 27, XKB_KEY_KP_3 },
    KeyPair { 28, XKB_KEY_KP_4 },
    KeyPair { 29, XKB_KEY_KP_5 },
    KeyPair { 30, XKB_KEY_KP_6 },
    KeyPair { 31, XKB_KEY_KP_7 },
    KeyPair { 32, XKB_KEY_KP_8 },
    KeyPair { 33, XKB_KEY_KP_9 },
    KeyPair { 34, XKB_KEY_KP_Multiply },
    KeyPair { 35, XKB_KEY_KP_Add },
    KeyPair { 37, XKB_KEY_KP_Subtract },
    KeyPair { 38, XKB_KEY_KP_Decimal },
    KeyPair { 38, XKB_KEY_KP_Separator },
    KeyPair { 40, XKB_KEY_F1 },
    KeyPair { 41, XKB_KEY_F2 },
    KeyPair { 42, XKB_KEY_F3 },
    KeyPair { 43, XKB_KEY_F4 },
    KeyPair { 44, XKB_KEY_F5 },
    KeyPair { 45, XKB_KEY_F6 },
    KeyPair { 46, XKB_KEY_F7 },
    KeyPair { 47, XKB_KEY_F8 },
    KeyPair { 48, XKB_KEY_F9 },
    KeyPair { 49, XKB_KEY_F10 },
    KeyPair { 50, XKB_KEY_F11 },
    KeyPair { 51, XKB_KEY_F12 },
    KeyPair { 65, XKB_KEY_F13 },
    KeyPair { 66, XKB_KEY_F14 },
    KeyPair { 67, XKB_KEY_F15 },
    KeyPair { 68, XKB_KEY_F16 },
    KeyPair { 69, XKB_KEY_F17 },
    KeyPair { 70, XKB_KEY_F18 },
    KeyPair { 71, XKB_KEY_F19 },
    KeyPair { 52, XKB_KEY_Num_Lock },
    KeyPair { 53, XKB_KEY_Scroll_Lock },
    KeyPair { 19, XKB_KEY_KP_Enter },
    KeyPair { 39, XKB_KEY_KP_Divide },
    KeyPair { 21, XKB_KEY_Insert },
    KeyPair { 9, XKB_KEY_End },
    KeyPair { 10, XKB_KEY_Home },
    KeyPair { 22, XKB_KEY_Delete },
    KeyPair { 11, XKB_KEY_Left },
    KeyPair { 12, XKB_KEY_Up },
    KeyPair { 13, XKB_KEY_Right },
    KeyPair { 14, XKB_KEY_Down },
    KeyPair { 15, XKB_KEY_Prior },
    KeyPair { 16, XKB_KEY_Next },
    KeyPair { 58, XKB_KEY_Menu },
    KeyPair { 59, XKB_KEY_XF86AudioPlay },
    KeyPair { 60, XKB_KEY_XF86AudioStop },
    KeyPair { 61, XKB_KEY_XF86AudioPrev },
    KeyPair { 62, XKB_KEY_XF86AudioNext },
    KeyPair { 63, XKB_KEY_XF86AudioRaiseVolume },
    KeyPair { 64, XKB_KEY_XF86AudioLowerVolume },
};

} // namespace

uint8 KeySymbolTable::virtualKeyOf(uint32 keysym)
{
    // Several symbols may lead to one key: KP_Home and KP_7 both give 31, so the keypad key keeps
    // its number whatever NumLock says.
    for (const KeyPair& pair : kKeyPairs) {
        if (pair.keysym == keysym)
            return pair.virtualKey;
    }
    // Main block letters and digits have no row and end here, so callers must name those keys by
    // another way.
    return UKeyCode::kNoKey;
}

// For 54 the result is Shift_R, then Shift_L; for 24 it is KP_Insert, then KP_0. A caller that
// asks after the physical key has to consider the whole list, since one symbol covers only one
// side or one NumLock state.
std::vector<uint32> KeySymbolTable::symbolsOf(uint8 virtualKey)
{
    std::vector<uint32> symbols;
    for (const KeyPair& pair : kKeyPairs) {
        if (pair.virtualKey == virtualKey)
            symbols.push_back(pair.keysym);
    }
    return symbols;
}

} // namespace Quillmark

#pragma once

#include "base/core/object/Types.h"

#include <vector>

namespace Quillmark {

// The framework's virtual keys (UKeyCode) of the X key symbols that are not characters:
// one table of pairs (virtual key, key symbol) searched from the top. The keypad's keys
// with NumLock off name the keypad digits 24-33, as the keypad digits themselves do.
class KeySymbolTable {
public:
    // The virtual key of a symbol; UKeyCode::kNoKey for a symbol the table does not hold.
    static uint8 virtualKeyOf(uint32 keysym);
    // Every symbol of a virtual key, in table order; empty for keys that have none.
    static std::vector<uint32> symbolsOf(uint8 virtualKey);
};

} // namespace Quillmark

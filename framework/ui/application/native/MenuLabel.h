#pragma once

#include "base/core/object/Types.h"

#include <string>

namespace Quillmark {

// What one menu row shows of its entry's text: the label with its "&" marks resolved
// ("&&" shows as "&", a single "&" marks the next character as the mnemonic), and the
// shortcut text that follows a tab, shown right-aligned.
struct MenuLabel {
    std::u16string text;
    std::u16string keyText;
    // Index of the mnemonic in text, -1 for none.
    int32 mnemonicIndex = -1;

    static MenuLabel parse(const char16* entryText);
    // The mnemonic folded for comparison with a typed character; 0 for none.
    char16 mnemonic() const;
    // A typed character folded the same way.
    static char16 fold(char16 character);
};

} // namespace Quillmark

#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class UValue;

// The preference values that skins bind by name: "pref:" followed by the folder and item
// titles of the preference tree in the built-in language, joined by ':' (any number of
// them). Each title is translated before the manager's tree is searched, so the names hold
// in every language. Main thread only.
class GPreferenceValueAccessor {
public:
    static constexpr const char8* kPrefix = "pref:";

    // The value of the check-box, text, list or number item the name reaches; null
    // without a manager, for another name or for one that names no such item. Borrowed.
    static UValue* findValue(const char8* name);
};

} // namespace Quillmark

#pragma once

#include "base/core/object/Types.h"

#include <array>

namespace Quillmark {

// One named character of the XML escaping tables. enabled marks the characters a writer
// escapes; readers decode every row.
struct XmlEntity {
    uint8 character;
    // The same character in the Mac OS Roman code page, 0xFF where it has none.
    uint8 macRoman;
    const char8* name;
    bool enabled;
};

struct XmlBasicEntity8 {
    char8 character;
    const char8* name;
    bool enabled;
};

struct XmlBasicEntity16 {
    char16 character;
    const char16* name;
    bool enabled;
};

// The entities XML itself defines: ampersand, less-than, greater-than, apostrophe
// (disabled: values are written in double quotes) and double quote.
inline constexpr int32 kXmlBasicEntityCount = 5;
extern const XmlBasicEntity8 XmlBasicEntities[kXmlBasicEntityCount];
extern const XmlBasicEntity16 XmlBasicEntities16[kXmlBasicEntityCount];

// The framework's named characters: ASCII punctuation, LF and CR, then ISO 8859-1 0xA0 to
// 0xFF under their HTML names. The first row that matches wins, in either direction.
// Older files carry names from here that XML does not define (such as "dollar" or "nl");
// readers still decode them, writers no longer write them.
inline constexpr int32 kXmlEntityCount = 130;
extern const XmlEntity XmlEntityTable[kXmlEntityCount];

// For each byte, 1 + the index of the first enabled XmlEntityTable row of that character,
// or 0. It is built from the table at compile time, so it is complete before any code runs.
extern const std::array<uint8, 256> XmlEntityLookup;

// For each byte, 1 + the index of its enabled XmlBasicEntities row, or 0.
extern const std::array<uint8, 256> XmlBasicEntityLookup;

} // namespace Quillmark

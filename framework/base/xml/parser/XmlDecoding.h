#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// Entity decoding of the markup tag parser, over the framework's entity table, so that
// files written with the table's older names still read.

// The blanks of markup text (space and tab) and its line breaks (CR and LF).
inline bool isMarkupBlank(char8 c) { return c == ' ' || c == '\t'; }
inline bool isMarkupLineBreak(char8 c) { return c == '\r' || c == '\n'; }

// The byte an entity stands for, given the text between "&" and ";" (length bytes): a
// numeric reference "#x1F" or "#31" gives the number's low byte, a name the character of
// the first table row of that name (case-sensitive), from the Mac OS Roman column when
// macRoman is set. 0 when nothing matches.
uint8 decodeEntity(const char8* entity, uint32 length, bool macRoman);

// Replaces, in place, every "&entity;" of the terminated text that decodeEntity decodes;
// the others stay. highChar is set when a decoded byte is 0x80 or above. Answers the new
// length.
int32 decodeEntities(char8* text, bool& highChar, bool macRoman);

// Normalises length bytes of text into out, which may be text itself, and answers the new
// length. Blanks and tabs at the start and after each line break are dropped; a line break
// (CR or LF, with a directly following CR or LF) becomes one LF, or one blank under flag
// 0x1. Under flag 0x2 "&...;" references of up to ten characters without white space are
// decoded; those that do not decode are copied.
int32 normalizeXmlText(int32 flags, const char8* text, int32 length, char8* out);

} // namespace Quillmark

#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class CmArray;
class CmHashDictionary;
class IByteStream;

// Reads a help map ("help map.txt"): 8-bit text whose lines end with CR or LF in any mix.
// A line "<name>" names the next help file; a line "locator : topic" maps a help locator to
// a topic of the file named last ("[index]" before the topic), or of the first file when
// no file was named yet; lines that start with "//" are comments. Blanks around keys and
// values are dropped, blanks inside them kept; keys and values are kept whole, whatever
// their length.
class HelpMapReader {
public:
    HelpMapReader() = delete;

    // Adds each entry to map (CmString keys and values, taken over by map; an entry whose
    // locator is there already is dropped) and appends each file name to helpFiles as a
    // CmString. A ":" inside a topic ends the reading at once: the entries read so far
    // stay, and the answer is false.
    static bool read(IByteStream& stream, CmHashDictionary& map, CmArray& helpFiles);
};

} // namespace Quillmark

#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class GCommandManager;

// The line-oriented key commands text file (".key"), read only. Line 1 holds any text,
// line 2 begins with "# Key Commands File", line 3 with "# Version:" and a number in
// (0, 1.1]; every further line is a comment ("#" first) or three double-quoted fields:
// category, command and key text (untranslated key names; "" for no key). Lines end with
// LF (a CR before it is dropped); a line keeps its first kMaxLineLength bytes and ends at
// a NUL, the rest of it up to its LF is skipped. Files of version 1.0 and below wrote the
// keypad keys / * - + . as the bare character. Main thread only.
class GKeyCommandsTextFile {
public:
    static constexpr int32 kMaxLineLength = 1023;
    static constexpr float kMaxVersion = 1.1f;
    static constexpr float kBareKeypadVersion = 1.0f;

    enum Result : int32 {
        kRead,
        // Line 1 empty or missing, or line 2 not the header.
        kNotKeyCommandsFile,
        // Line 3 missing, without a version, or a version outside (0, 1.1].
        kWrongVersion,
    };

    // Binds the keys of the text to the manager's commands. At the first line naming a
    // known command every key command goes; a text naming none leaves them all. Shows
    // nothing: the caller tells the user about a refusal.
    static Result read(const uint8* data, int64 size, GCommandManager& manager);
};

} // namespace Quillmark

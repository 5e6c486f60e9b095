#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// The 50 user-interface languages the framework knows, by index 0 to 49, each with a
// two-letter code, an English name and its Windows primary language id, and the
// process-wide choice of the language the user interface uses. Index 0 is English ("us"), the answer whenever a
// lookup finds nothing. Indexes passed to the row accessors must lie in 0 to 49.
//
// The choice is made on the main thread during start-up; it is not locked.
class FLanguage {
public:
    static constexpr int32 kLanguageCount = 50;

    // Stores the user-interface language; the caller passes a valid index.
    static void setUILanguageIndex(int32 index);
    // The stored language; until one is stored, the user's language as the system reports
    // it, asked again on every call (0 when it is not in the table).
    static int32 uiLanguageIndex();

    // The system's language, looked up once per process (0 when it is not in the table).
    static int32 systemLanguageIndex();

    static const char8* languageCode(int32 index);
    // The first row whose code equals code exactly; 0 when none does.
    static int32 indexOfCode(const char8* code);
    // The row's Windows primary language id.
    static uint16 languageId(int32 index);
    // The first row whose id equals the low 16 bits of id; 0 when none does. Croatian and
    // Serbian share an id, as do Portuguese and Brazilian Portuguese, so "sr" and "bp" are
    // never found this way.
    static int32 indexOfLanguageId(uint32 id);
    // The row's English name.
    static const char16* languageName(int32 index);
    // The first row whose name equals name exactly; 0 when none does.
    static int32 indexOfName(const char16* name);
    // Japanese, Chinese and Korean.
    static bool isDoubleByteLanguage(int32 index);
    // Whether byte starts a double-byte character in the language's code page.
    static bool isLeadByte(int32 index, uint8 byte);
    // The user's measurement system: 1 metric, 0 U.S., -1 unknown.
    static int32 measurementSystem();

private:
    struct Record {
        int32 systemLanguageIndex = 0;
        int32 uiLanguageIndex = 0;
        bool systemLanguageIndexCached = false;
        bool uiLanguageIndexSet = false;
    };
    static Record& instance();
};

} // namespace Quillmark

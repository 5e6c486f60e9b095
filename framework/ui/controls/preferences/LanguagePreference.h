#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class TranslationTable;
class UValue;

// The "Language" preference: a list of the translation table's languages under the folder
// "General" whose choice is saved for the next start (TranslationTable::selectLanguage,
// which asks the user to restart). The preference manager installs add as the table's
// preference hook, so that every table that loads adds it while a manager exists. The
// table must outlive its preference (the module's table does).
class LanguagePreference {
public:
    // The list's only entry when the table declares no language.
    static const char16* builtInLanguageName();

    // Adds the preference of table to the manager; nothing without a manager.
    static void add(TranslationTable& table);
    // The preference's callback, on the table that added it: kFill selects the current
    // language, kTakeOver saves the chosen one.
    static void changed(UValue* value, int32 flag);
};

} // namespace Quillmark

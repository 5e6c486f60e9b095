/*
 * Builds an option-menu preference from a translation table's languages and routes its callback
 * back to that table. The callback is a plain function that receives only the value and a flag, so
 * add remembers the table in a file-level pointer; a later add for another table redirects the
 * callback to that one.
 */
#include "ui/controls/preferences/LanguagePreference.h"

#include "base/objects/text/TranslatableText.h"
#include "base/objects/text/TranslationTable.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "ui/controls/preferences/GPreferenceManager.h"
#include "ui/controls/preferences/GPreferenceValue.h"

namespace Quillmark {

namespace {

TranslatableText builtInLanguageText { u"American English (built-in)" };

// The table whose preference was added last.
TranslationTable* g_languagePreferenceTable = nullptr;

} // namespace

const char16* LanguagePreference::builtInLanguageName() { return builtInLanguageText.get(); }

void LanguagePreference::add(TranslationTable& table)
{
    GPreferenceManager* manager = GPreferenceManager::instance();
    if (!manager)
        return;
    g_languagePreferenceTable = &table;
    OPtr<UStringListValue> languages = adoptRef(new UStringListValue);
    for (int32 index = 0; index < table.languageCount(); ++index)
        languages->addString(table.languageName(index));
    // Gives the option menu at least one entry, so index 0 has a title even for a table without
    // languages.
    if (table.languageCount() == 0)
        languages->addString(builtInLanguageName());
    auto* item = new GPreferenceValue(GPreferenceValue::kOptionMenu, TranslationTable::preferenceTitleText.get(),
        changed, TranslationTable::kLanguagePreferenceId, languages.take());
    const char16* path[] = { TranslationTable::preferenceCategoryText.get(), nullptr };
    manager->addPreference(item, path, nullptr, false);
}

void LanguagePreference::changed(UValue* value, int32 flag)
{
    // Before the first add the pointer is null and the module's table answers instead.
    TranslationTable* table = g_languagePreferenceTable ? g_languagePreferenceTable : TranslationTable::instance();
    if (!table || !value)
        return;
    int32 index = value->getValue();
    table->languagePreferenceChanged(value->getTag(), flag, index);
    // Only kFill writes the index back, as the table's handler left it; for other flags the value
    // keeps the choice it came with.
    if (flag == GPreferenceValue::kFill)
        value->setValue(index);
}

} // namespace Quillmark

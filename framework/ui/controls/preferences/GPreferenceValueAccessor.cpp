/*
 * Resolves a "pref:" name in one pass from text to value: the name is cut at its colons, the
 * titles are translated, and the null-terminated path made of them is looked up in the manager's
 * tree. The entry found must carry a GPreferenceValue, since the cast at the end relies on that
 * check.
 */
#include "ui/controls/preferences/GPreferenceValueAccessor.h"

#include "base/core/string/String.h"
#include "base/objects/text/TranslationTable.h"
#include "base/objects/tree/GTreeEntry.h"
#include "ui/controls/preferences/GPreferenceManager.h"
#include "ui/controls/preferences/GPreferenceValue.h"

#include <cstring>
#include <vector>

namespace Quillmark {

UValue* GPreferenceValueAccessor::findValue(const char8* name)
{
    GPreferenceManager* manager = GPreferenceManager::instance();
    const size_t prefixLength = std::strlen(kPrefix);
    if (!manager || !name || std::strncmp(name, kPrefix, prefixLength) != 0)
        return nullptr;
    std::vector<String> parts;
    const char8* part = name + prefixLength;
    // "pref:General:Language" yields "General" and "Language". The text behind the last colon is
    // added after the loop, so a single title gives one part, and two adjacent colons give an
    // empty one.
    for (const char8* end = std::strchr(part, ':'); end; end = std::strchr(part, ':')) {
        parts.emplace_back(part, int32(end - part));
        part = end + 1;
    }
    parts.emplace_back(part);
    // path borrows the wide text of the strings in parts, so it is filled only once parts has
    // stopped growing.
    std::vector<const char16*> path;
    for (String& text : parts) {
        text.toWideString();
        const char16* translated = TranslationTable::translateText(text.wideText());
        if (translated != text.wideText())
            text.assign(translated);
        path.push_back(text.wideText());
    }
    path.push_back(nullptr);
    GTreeEntry* entry = manager->findFolder(path.data(), false);
    CmObject* data = entry ? entry->getDataObject() : nullptr;
    if (!data || !data->isTypeOf("GPreferenceValue", true))
        return nullptr;
    return static_cast<GPreferenceValue*>(data)->getValue();
}

} // namespace Quillmark

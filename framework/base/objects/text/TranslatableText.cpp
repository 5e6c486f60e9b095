#include "base/objects/text/TranslatableText.h"

#include "base/objects/text/TranslationTable.h"

namespace Quillmark {

namespace {

const char16 s_defaultText[] = u"";

} // namespace

const char16* TranslatableText::get()
{
    if (cache)
        return cache;
    const char16* result = TranslationTable::translateText(source);
    cache = (result && result[0]) ? result : s_defaultText;
    return cache;
}

} // namespace Quillmark

#include "ui/application/tooltips/ModifierMarkup.h"

#include "base/core/string/String.h"
#include "base/objects/text/TranslatableText.h"
#include "ui/views/input/UKeyCode.h"

namespace Quillmark {

namespace {

TranslatableText clickMarkupText { u"Click[Mouse]" };

// Replaces the first occurrence of word after open, when it lies before end, by
// replacement; end follows the change in length. True when replaced.
bool replaceMarkupWord(String& text, int32 open, int32& end, const char8* word, const String& replacement)
{
    String search(word);
    int32 at = text.findNext(open + 1, search, -1, ConstString::kIgnoreCase);
    if (at < 0 || at + search.length() > end)
        return false;
    text.replace(uint32(at), search.length(), replacement);
    end += replacement.length() - search.length();
    return true;
}

// The display name of one modifier key, as a key's text names it.
String modifierDisplayName(uint8 modifier)
{
    for (int32 i = 0; i < UKeyCode::kModifierCount; ++i) {
        if (UKeyCode::modifierFlag(i) == modifier)
            return String(UKeyCode::modifierName(i, true));
    }
    return String();
}

// The translated word for a click: the text before "[Mouse]" when it holds that mark
// after its start, white space trimmed.
String clickWord()
{
    String word(clickMarkupText.get());
    int32 mark = word.findNext(0, String("[Mouse]"));
    if (mark > 0) {
        word.remove(uint32(mark));
        word.trim();
    }
    return word;
}

} // namespace

bool expandModifierMarkup(String& text)
{
    int32 open = text.findNext(0, '[');
    if (open < 0)
        return false;
    int32 end = text.findNext(open + 1, ']');
    if (end < 0)
        return false;
    struct ModifierWord {
        const char8* word;
        uint8 modifier;
    };
    static constexpr ModifierWord kModifierWords[] = {
        { "ALT", UKeyCode::kAlt },
        { "SHIFT", UKeyCode::kShift },
        { "CTRL", UKeyCode::kCtrl },
    };
    bool replaced = false;
    for (const ModifierWord& entry : kModifierWords)
        replaced |= replaceMarkupWord(text, open, end, entry.word, modifierDisplayName(entry.modifier));
    replaced |= replaceMarkupWord(text, open, end, "CLICK", clickWord());
    if (!replaced)
        return false;
    int32 close = text.findNext(open + 1, ']');
    if (close >= 0)
        text.replace(uint32(close), 1, u">");
    text.replace(uint32(open), 1, u"<");
    return true;
}

} // namespace Quillmark

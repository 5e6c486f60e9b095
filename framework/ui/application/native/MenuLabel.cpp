#include "ui/application/native/MenuLabel.h"

#include "base/core/string/CharClasses.h"

namespace Quillmark {

MenuLabel MenuLabel::parse(const char16* entryText)
{
    MenuLabel label;
    if (!entryText)
        return label;
    std::u16string whole(entryText);
    size_t tab = whole.find(u'\t');
    if (tab != std::u16string::npos) {
        label.keyText = whole.substr(tab + 1);
        whole.resize(tab);
    }
    for (size_t i = 0; i < whole.size(); ++i) {
        char16 c = whole[i];
        if (c != u'&' || i + 1 >= whole.size()) {
            label.text += c;
            continue;
        }
        // "&&" is a plain "&"; "&x" marks x, the first mark counting.
        char16 next = whole[++i];
        if (next != u'&' && label.mnemonicIndex < 0)
            label.mnemonicIndex = int32(label.text.size());
        label.text += next;
    }
    return label;
}

char16 MenuLabel::mnemonic() const
{
    return mnemonicIndex < 0 ? 0 : fold(text[size_t(mnemonicIndex)]);
}

char16 MenuLabel::fold(char16 character)
{
    return charToUpper16(character);
}

} // namespace Quillmark

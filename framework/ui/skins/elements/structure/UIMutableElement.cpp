/*
 * Copies five text attributes between a tag and the element's fields through one table, so reading
 * and writing cover the same names.
 */
#include "ui/skins/elements/structure/UIMutableElement.h"

#include "ui/skins/syntax/SkinAttributes.h"

namespace Quillmark {

namespace {

// The texts of a mutable element, by attribute name.
struct MutableText {
    const char8* name;
    FString UIMutableElement::*field;
};

// An entry added here is both read and written by the two loops below.
constexpr MutableText kMutableTexts[] = {
    { "variable", &UIMutableElement::variable },
    { "setting", &UIMutableElement::setting },
    { "impose", &UIMutableElement::impose },
    { "condition", &UIMutableElement::condition },
    { "child", &UIMutableElement::child },
};

} // namespace

void UIMutableElement::readAttributes(const XmlTagAttributes& list)
{
    // A missing attribute empties its field, so no text from an earlier read stays.
    for (const MutableText& text : kMutableTexts) {
        const char8* value = SkinAttributes::getAttribute(list, text.name);
        (this->*text.field).assign(value ? value : "");
    }
}

void UIMutableElement::writeAttributes(CmArray& list) const
{
    SkinAttributes attributes(list);
    for (const MutableText& text : kMutableTexts)
        attributes.setAttribute(text.name, this->*text.field);
}

} // namespace Quillmark

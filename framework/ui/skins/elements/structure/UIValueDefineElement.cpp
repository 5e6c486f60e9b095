/*
 * Reads and writes the declaration of a value as attributes: two word choices, four numbers and a
 * lookup text, after those of the base element. The same word tables serve both directions, so a
 * word that is read is written back alike.
 */
#include "ui/skins/elements/structure/UIValueDefineElement.h"

#include "ui/skins/syntax/SkinAttributeReader.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIValueDefineElement::kTypes[] = {
    { "bool", kTypeBool },
    { "int", kTypeInt },
    { "scroll", kTypeScroll },
    { nullptr, 0 },
};

const SkinWord UIValueDefineElement::kScopes[] = {
    { "global", kScopeGlobal },
    { "local", kScopeLocal },
    { nullptr, 0 },
};

void UIValueDefineElement::readAttributes(const XmlTagAttributes& list)
{
    UIElement::readAttributes(list);
    SkinAttributeReader attributes(list);
    // "int" gives 102. Without a known word the result is 0, which replaces the initial kTypeNone;
    // scope behaves likewise.
    type = SkinSyntax::parseChoice(attributes.getAttribute("type"), kTypes);
    scope = SkinSyntax::parseChoice(attributes.getAttribute("scope"), kScopes);
    // The second argument stands in for a missing attribute, so these four numbers fall back to 0.
    min = attributes.getIntAttribute("min", 0);
    max = attributes.getIntAttribute("max", 0);
    setting = attributes.getIntAttribute("setting", 0);
    defaultValue = attributes.getIntAttribute("default", 0);
    const char8* text = attributes.getAttribute("lookup");
    lookup.assign(text ? text : "");
}

void UIValueDefineElement::writeAttributes(CmArray& list) const
{
    UIElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setChoiceAttribute("type", type, kTypes);
    attributes.setChoiceAttribute("scope", scope, kScopes);
    attributes.setIntAttribute("min", min, false);
    attributes.setIntAttribute("max", max, false);
    attributes.setIntAttribute("setting", setting, false);
    attributes.setIntAttribute("default", defaultValue, false);
    attributes.setAttribute("lookup", lookup);
}

} // namespace Quillmark

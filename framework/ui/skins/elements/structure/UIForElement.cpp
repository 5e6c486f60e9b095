/*
 * Reads and writes a loop's variable, range, offset, step, condition and style. The base class's
 * attribute methods are not called, so its stored name is free to hold the variable and goes out
 * as "variable", not "name".
 */
#include "ui/skins/elements/structure/UIForElement.h"

#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributeReader.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIForElement::kStyles[] = {
    { "failskip", 0x1 },
    { "failspace", 0x2 },
    { nullptr, 0 },
};

void UIForElement::readAttributes(const XmlTagAttributes& list)
{
    SkinAttributeReader attributes(list);
    const char8* variable = attributes.getAttribute("variable");
    // A missing variable empties the name, while a missing range or offset below keeps its earlier
    // value.
    editName().assign(variable ? variable : "");
    attributes.getPointAttribute("range", range);
    attributes.getPointAttribute("offset", offset);
    // A missing step counts as 1; a given 0 or negative number is not corrected here.
    step = attributes.getIntAttribute("step", 1);
    const char8* text = attributes.getAttribute("condition");
    // The null test makes a missing condition empty, dropping one from an earlier read.
    condition.assign(text ? text : "");
    style = SkinSyntax::parseStyle(attributes.getAttribute("style"), kStyles);
}

void UIForElement::writeAttributes(CmArray& list) const
{
    SkinAttributes attributes(list);
    attributes.setAttribute("variable", getName());
    attributes.setPointAttribute("range", range);
    attributes.setPointAttribute("offset", offset);
    attributes.setIntAttribute("step", step, false);
    attributes.setAttribute("condition", condition);
    attributes.setStyleAttribute("style", style, kStyles);
}

} // namespace Quillmark

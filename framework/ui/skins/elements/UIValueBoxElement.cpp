#include "ui/skins/elements/UIValueBoxElement.h"

#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/skins/syntax/SkinWordTables.h"

#include <new>

namespace Quillmark {

void UIValueBoxElement::readAttributes(const CmArray& list)
{
    UIEditElement::readAttributes(list);
    style |= SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), SkinWordTables::kValueBoxStyle);
}

void UIValueBoxElement::writeAttributes(CmArray& list) const
{
    UIEditElement::writeAttributes(list);
    String words;
    SkinSyntax::formatStyle(style, SkinWordTables::kValueBoxStyle, words);
    SkinAttributes(list).appendAttribute("style", words.narrowText(), '|');
}

UIElement* UIValueBoxElement::newInstance() const { return new (std::nothrow) UIValueBoxElement; }

} // namespace Quillmark

#include "ui/skins/elements/UIResElement.h"

#include "base/core/string/CodePage.h"
#include "ui/skins/syntax/SkinAttributes.h"

#include <new>

namespace Quillmark {

void UIResElement::readAttributes(const CmArray& list)
{
    UIElement::readAttributes(list);
    const char8* value = SkinAttributes::getAttribute(list, "path");
    path.assign(value ? value : "");
    path.toWideString(kCodePageUtf8);
    path.replaceChars(u"/", u'\\');
}

bool UIResElement::isValid() const { return !path.isEmpty(); }

UIElement* UIResElement::newInstance() const { return new (std::nothrow) UIResElement; }

} // namespace Quillmark

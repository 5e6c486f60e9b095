#include "ui/skins/elements/UIResElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/CodePage.h"
#include "base/objects/text/CmString.h"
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

void UIResElement::writeAttributes(CmArray& list) const
{
    UIElement::writeAttributes(list);
    SkinAttributes(list).setAttribute("path", path);
}

bool UIResElement::isValid() const { return !path.isEmpty(); }

bool UIResElement::readBinary(FStreamer& stream) { return UIElement::readBinary(stream) && path.readFromStream(stream); }

bool UIResElement::writeBinary(FStreamer& stream) const
{
    return UIElement::writeBinary(stream) && CmString::writeStringToStreamer(path, stream);
}

UIElement* UIResElement::newInstance() const { return new (std::nothrow) UIResElement; }

} // namespace Quillmark

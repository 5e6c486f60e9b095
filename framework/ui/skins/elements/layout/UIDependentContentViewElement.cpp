#include "ui/skins/elements/layout/UIDependentContentViewElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

#include <memory>

namespace Quillmark {

const SkinWord UIDependentContentViewElement::kStyles[] = {
    { "sizewindow", 0x1 },
    { "sizechild", 0x2 },
    { nullptr, 0 },
};

void UIDependentContentViewElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    templateName.assign(SkinAttributes::getAttribute(list, "template"));
    style = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "style"), kStyles);
}

void UIDependentContentViewElement::writeAttributes(CmArray& list) const
{
    UIViewElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setAttribute("template", templateName);
    attributes.appendStyleAttribute("style", style, kStyles);
}

bool UIDependentContentViewElement::isValid() const { return !templateName.isEmpty(); }

bool UIDependentContentViewElement::readBinary(FStreamer& stream)
{
    return UIViewElement::readBinary(stream) && readTemplate(stream) && stream.readInt32u(style);
}

bool UIDependentContentViewElement::writeBinary(FStreamer& stream) const
{
    const char8* text = templateName.isEmpty() ? nullptr : templateName.narrowText();
    return UIViewElement::writeBinary(stream) && stream.writeStr8(text) && stream.writeInt32u(style);
}

bool UIDependentContentViewElement::readTemplate(FStreamer& stream)
{
    // The count is looked at first: readStr8 answers null both for a count of 0, which
    // leaves the template as it was, and for a damaged record, which fails.
    int64 start = stream.tell();
    int32 count = 0;
    if (start < 0 || !stream.readInt32(count))
        return false;
    if (count == 0)
        return true;
    if (stream.seek(start, FStreamer::kSeekSet) != start)
        return false;
    std::unique_ptr<char8[]> text = stream.readStr8();
    if (!text)
        return false;
    templateName.assign(text.get());
    return true;
}

} // namespace Quillmark

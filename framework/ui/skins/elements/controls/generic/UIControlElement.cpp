#include "ui/skins/elements/controls/generic/UIControlElement.h"

#include "base/core/streams/FStreamer.h"
#include "ui/skins/model/UIBinaryRecords.h"
#include "ui/skins/syntax/SkinAttributes.h"

namespace Quillmark {

bool UIControlElement::isValid() const { return attributes && SkinAttributes::find(*attributes, "class"); }

void UIControlElement::readAttributes(const XmlTagAttributes& list)
{
    UIViewElement::readAttributes(list);
    keepAttributes(list);
}

void UIControlElement::writeAttributes(CmArray& list) const
{
    OPtr<CmArray> common = SkinAttributes::copyList(CmArray());
    if (!common)
        return;
    UIViewElement::writeAttributes(*common);
    writeKeptAttributes(list, *common);
    SkinAttributes output(list);
    if (!output.find("class"))
        output.setAttribute("class", "");
}

bool UIControlElement::readBinary(FStreamer& stream)
{
    if (!UIViewElement::readBinary(stream))
        return false;
    OPtr<CmArray> read = SkinAttributes::copyList(CmArray());
    if (!read)
        return false;
    bool complete = UIBinaryRecords::readAttributeList(stream, *read);
    attributes = read;
    return complete;
}

bool UIControlElement::writeBinary(FStreamer& stream) const
{
    if (!UIViewElement::writeBinary(stream))
        return false;
    if (!attributes)
        return UIBinaryRecords::writeAttributeList(stream, CmArray());
    return UIBinaryRecords::writeAttributeList(stream, *attributes);
}

} // namespace Quillmark

#include "ui/skins/elements/resources/UIAnimationElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "ui/skins/model/UIBinaryRecords.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

#include <new>

namespace Quillmark {

void UIAnimationElement::readAttributes(const XmlTagAttributes& list)
{
    UIElement::readAttributes(list);
    attributes = SkinAttributes::copyList(list);
    mode = uint16(SkinSyntax::parseAnimationMode(SkinAttributes::getAttribute(list, "mode")));
}

void UIAnimationElement::writeAttributes(CmArray& list) const
{
    UIElement::writeAttributes(list);
    SkinAttributes writer(list);
    if (attributes) {
        for (CmObject* item : *attributes) {
            const auto* attribute = static_cast<const FXmlAttribute*>(item);
            writer.setAttribute(attribute->name.narrowText(), attribute->value);
        }
    }
    for (const char8* name : { "bitmap", "mode" }) {
        if (!writer.find(name))
            writer.setAttribute(name, "");
    }
}

bool UIAnimationElement::readBinary(FStreamer& stream)
{
    int16 readMode = 0;
    if (!UIElement::readBinary(stream) || !stream.readInt16(readMode))
        return false;
    mode = uint16(readMode);
    OPtr<CmArray> read = adoptRef(new (std::nothrow) CmArray(0, 10));
    if (!read)
        return false;
    read->setOwnership(CmContainer::kOwned);
    if (!UIBinaryRecords::readAttributeList(stream, *read))
        return false;
    attributes = std::move(read);
    return true;
}

bool UIAnimationElement::writeBinary(FStreamer& stream) const
{
    if (!UIElement::writeBinary(stream) || !stream.writeInt16(int16(mode)))
        return false;
    if (attributes)
        return UIBinaryRecords::writeAttributeList(stream, *attributes);
    return stream.writeInt32(0);
}

bool UIAnimationElement::getAnimationBitmap(String& name) const
{
    const char8* value = attributes ? SkinAttributes::getAttribute(*attributes, "bitmap") : nullptr;
    name.assign(value ? value : "");
    return !name.isEmpty();
}

bool UIAnimationElement::getAnimationClass(String& name) const
{
    if (!attributes) {
        name.assign("filmstrip");
        return true;
    }
    const char8* value = SkinAttributes::getAttribute(*attributes, "class");
    name.assign(value ? value : "");
    return true;
}

} // namespace Quillmark

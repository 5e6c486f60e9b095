/*
 * Adds a flags word to the file resource, as words in attributes and as a raw 32-bit number in
 * binary form.
 */
#include "ui/skins/elements/resources/UIPresetElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/String.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

const SkinWord UIPresetElement::kFlags[] = {
    { "temporary", kTemporary },
    { nullptr, 0 },
};

void UIPresetElement::readAttributes(const XmlTagAttributes& list)
{
    UIResElement::readAttributes(list);
    // Assigned on each read, even when the tag has no "flags", so flags from an earlier read are
    // replaced.
    flags = SkinSyntax::parseStyle(SkinAttributes::getAttribute(list, "flags"), kFlags);
}

void UIPresetElement::writeAttributes(CmArray& list) const
{
    UIResElement::writeAttributes(list);
    SkinAttributes(list).setStyleAttribute("flags", flags, kFlags);
}

// The base form comes first, as writeBinary puts it; its failure leaves the flags untouched.
bool UIPresetElement::readBinary(FStreamer& stream) { return UIResElement::readBinary(stream) && stream.readInt32u(flags); }

bool UIPresetElement::writeBinary(FStreamer& stream) const
{
    return UIResElement::writeBinary(stream) && stream.writeInt32u(flags);
}

} // namespace Quillmark

/*
 * Describes a bitmap divided into frames: how many, which is the default, their direction and the
 * interval between them. Attributes and binary data both pass through the bitmap base class first,
 * and validity adds a check on the frame count.
 */
#include "ui/skins/elements/resources/UIFilmStripElement.h"

#include "base/core/streams/FStreamer.h"
#include "ui/skins/syntax/SkinAttributeReader.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

// Alternatives rather than bits: the field holds exactly one of these values, so they are read and
// written as a choice.
const SkinWord UIFilmStripElement::kFrameAlign[] = {
    { "vertical", 0 },
    { "horizontal", 1 },
    { nullptr, 0 },
};

void UIFilmStripElement::readAttributes(const XmlTagAttributes& list)
{
    UIBitmapElement::readAttributes(list);
    SkinAttributeReader attributes(list);
    // The fallback of 0 leaves a strip without a frame count invalid, see isValid.
    frameCount = attributes.getIntAttribute("framecount", 0);
    defaultFrame = attributes.getIntAttribute("defaultframe", 0);
    frameAlign = SkinSyntax::parseChoice(attributes.getAttribute("framealign"), kFrameAlign);
    interval = attributes.getIntAttribute("interval", kDefaultInterval);
    // Also catches a given value of 0 or below: -5 becomes 100.
    if (interval <= 0)
        interval = kDefaultInterval;
}

void UIFilmStripElement::writeAttributes(CmArray& list) const
{
    UIBitmapElement::writeAttributes(list);
    SkinAttributes attributes(list);
    attributes.setIntAttribute("framecount", frameCount, false);
    attributes.setIntAttribute("defaultframe", defaultFrame, false);
    attributes.setChoiceAttribute("framealign", frameAlign, kFrameAlign);
    attributes.setIntAttribute("interval", interval, false);
}

bool UIFilmStripElement::readBinary(FStreamer& stream)
{
    // The order must match writeBinary. A failed read ends the chain, and the fields read before
    // it keep their new values.
    return UIBitmapElement::readBinary(stream) && stream.readInt32(frameCount) && stream.readInt32(defaultFrame)
        && stream.readInt32(frameAlign) && stream.readInt32(interval);
}

bool UIFilmStripElement::writeBinary(FStreamer& stream) const
{
    return UIBitmapElement::writeBinary(stream) && stream.writeInt32(frameCount) && stream.writeInt32(defaultFrame)
        && stream.writeInt32(frameAlign) && stream.writeInt32(interval);
}

bool UIFilmStripElement::isValid() const { return UIBitmapElement::isValid() && frameCount > 0; }

} // namespace Quillmark

/*
 * Chooses the stroke style a pen draws with and moves pens through object streams, the colour
 * first and then a fixed run of fields. These fields carry no labels, so reader and writer must
 * keep the same order and widths.
 */
#include "ui/graphics/types/UPen.h"

#include "base/objects/streams/FStream.h"
#include "ui/graphics/types/ValueStreamForm.h"

namespace Quillmark {

QM_REGISTER_CLASS(UPen, &CmObject::metaClassRecord);

StrokeStyle UPen::effectiveStrokeStyle() const
{
    switch (m_style) {
    case kDotted:
        return dottedStrokeStyle();
    case kCustom:
        return m_strokeStyle;
    // A streamed style is stored unchecked, so a 7, say, ends up here.
    default:
        return solidStrokeStyle();
    }
}

bool UPen::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream || !m_color.readFromStream(context))
        return false;
    int16 ignored = 0;
    int16 style = 0;
    float scale = 0;
    bool complete = stream->readInt16(ignored);
    // The read stands left of && so that it runs even after an earlier one failed.
    complete = stream->readInt16(style) && complete;
    complete = stream->readInt32(m_width) && complete;
    complete = stream->readFloat(scale) && complete;
    complete = stream->readBool(m_antialias) && complete;
    m_style = style;
    return finishValueRead(context, complete);
}

bool UPen::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream || !m_color.writeToStream(context))
        return false;
    stream->writeInt16(0);
    stream->writeInt16(static_cast<int16>(m_style));
    stream->writeInt32(m_width);
    stream->writeFloat(1.0f);
    stream->writeBool(m_antialias);
    return context.checkError() == 0;
}

} // namespace Quillmark

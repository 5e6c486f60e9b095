/*
 * Stores and restores a brush in two forms, a binary stream and named attributes, leaving the
 * colour part to UColor. The stream form has a fixed field order that reading and writing must
 * share, and its colour carries no alpha, whereas the attributes keep it.
 */
#include "ui/graphics/types/UBrush.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FStream.h"
#include "ui/graphics/types/ValueStreamForm.h"

namespace Quillmark {

MetaClass UBrush::metaClassRecord { "UBrush",
    []() -> FUnknown* { return static_cast<FObject*>(new UBrush); }, nullptr,
    &CmObject::metaClassRecord, 0, kStreamVersion };

bool UBrush::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream || !m_color.readFromStream(context))
        return false;
    // These three fields carry nothing the brush uses, but they must be consumed to reach the
    // antialias flag. Each read stands before && complete so that it runs even after an earlier
    // one failed.
    int16 ignored = 0;
    float scale = 0;
    bool complete = stream->readInt16(ignored);
    complete = stream->readInt16(ignored) && complete;
    complete = stream->readFloat(scale) && complete;
    if (context.version() >= kStreamVersion)
        complete = stream->readBool(m_antialias) && complete;
    return finishValueRead(context, complete);
}

bool UBrush::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream || !m_color.writeToStream(context))
        return false;
    // Constant values for the three fields that readFromStream skips.
    stream->writeInt16(0);
    stream->writeInt16(1);
    stream->writeFloat(1.0f);
    stream->writeBool(m_antialias);
    return context.checkError() == 0;
}

bool UBrush::storeAttributes(FAttributes& attributes)
{
    attributes.storeObject("Color", m_color);
    attributes.setInt64("Antialias", m_antialias ? 1 : 0);
    return true;
}

bool UBrush::restoreAttributes(FAttributes& attributes)
{
    attributes.restoreObject("Color", m_color);
    attributes.getBool("Antialias", m_antialias);
    return true;
}

} // namespace Quillmark

/*
 * Moves a point's coordinates to and from object streams, plain streams and attribute trees. The
 * object-stream pair needs a stream in the context and reports errors, while read and write ignore
 * what the stream calls return.
 */
#include "ui/graphics/types/UPoint.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FStream.h"
#include "ui/graphics/types/ValueStreamForm.h"

namespace Quillmark {

QM_REGISTER_CLASS(UPoint, &CmObject::metaClassRecord);

bool UPoint::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream)
        return false;
    bool complete = stream->readInt32(x);
    // The read stands left of && so that y is read even when x failed.
    complete = stream->readInt32(y) && complete;
    return finishValueRead(context, complete);
}

bool UPoint::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream)
        return false;
    write(*stream);
    return context.checkError() == 0;
}

bool UPoint::read(FStream& stream)
{
    stream.readInt32(x);
    stream.readInt32(y);
    return true;
}

bool UPoint::write(FStream& stream)
{
    stream.writeInt32(x);
    stream.writeInt32(y);
    return true;
}

bool UPoint::storeAttributes(FAttributes& attributes)
{
    attributes.setInt64("H", x);
    attributes.setInt64("V", y);
    return true;
}

bool UPoint::restoreAttributes(FAttributes& attributes)
{
    uint32 value = 0;
    if (attributes.getUInt32("H", value))
        x = static_cast<int32>(value);
    if (attributes.getUInt32("V", value))
        y = static_cast<int32>(value);
    return true;
}

} // namespace Quillmark

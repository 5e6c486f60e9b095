/*
 * Saves and loads a rectangle in two forms, a binary stream of four int32 values and an attribute
 * tree of four integers. The stream carries no names, so reader and writer must keep one order,
 * top, left, bottom, right; the attributes are found by key.
 */
#include "ui/graphics/types/URect.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FStream.h"
#include "ui/graphics/types/ValueStreamForm.h"

namespace Quillmark {

QM_REGISTER_CLASS(URect, &CmObject::metaClassRecord);

bool URect::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream)
        return false;
    bool complete = stream->readInt32(top);
    // The read stands left of && so that it runs even after an earlier one failed; the other way
    // round, the later sides would keep their old values.
    complete = stream->readInt32(left) && complete;
    complete = stream->readInt32(bottom) && complete;
    complete = stream->readInt32(right) && complete;
    return finishValueRead(context, complete);
}

bool URect::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream)
        return false;
    stream->writeInt32(top);
    stream->writeInt32(left);
    stream->writeInt32(bottom);
    stream->writeInt32(right);
    return context.checkError() == 0;
}

bool URect::storeAttributes(FAttributes& attributes)
{
    attributes.setInt64("L", left);
    attributes.setInt64("T", top);
    attributes.setInt64("R", right);
    attributes.setInt64("B", bottom);
    return true;
}

bool URect::restoreAttributes(FAttributes& attributes)
{
    attributes.getInt32("L", left);
    attributes.getInt32("T", top);
    attributes.getInt32("R", right);
    attributes.getInt32("B", bottom);
    return true;
}

} // namespace Quillmark

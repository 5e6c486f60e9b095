#include "base/objects/attributes/FAttributeList.h"

namespace Quillmark {

uint16 attributeMarks(uint32 options)
{
    uint32 marks = (options & (kAttributeNotStreamed | kAttributeNotCopied))
        | ((options & kAttributeFullCopy) ? 0x20u : 0u);
    return static_cast<uint16>(marks << 6);
}

uint16 attributeObjectFlags(int32 mode)
{
    switch (mode) {
    case kAttributeAdopt:
        return FAttributeValue::kAdopted;
    case kAttributeShare:
        return FAttributeValue::kShared;
    default:
        return 0;
    }
}

CmObject* attributeObject(const FAttributeValue& value)
{
    if (CmObject* object = value.getObject())
        return object;
    return CmObject::fromInterface(value.getInterface());
}

void assignAttributeObject(FAttributeValue& value, CmObject* object, uint16 flags)
{
    bool holdsIt = value.getObject() == object;
    bool ownsIt = holdsIt && (value.getFlags() & FAttributeValue::kOwnership);
    if (ownsIt && (flags & FAttributeValue::kAdopted)) {
        object->release();
        return;
    }
    if (holdsIt && !ownsIt && (flags & FAttributeValue::kOwnership))
        value.clear();
    value.setObject(object, flags);
}

} // namespace Quillmark

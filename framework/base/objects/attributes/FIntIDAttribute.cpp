#include "base/objects/attributes/FIntIDAttribute.h"

#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/streams/FStream.h"

namespace Quillmark {

QM_REGISTER_CLASS(FIntIDAttribute, &FAttributeValue::metaClassRecord);

bool FIntIDAttribute::isEqual(const CmObject* other) const
{
    if (!other || !other->isTypeOf("FIntIDAttribute", true))
        return CmObject::isEqual(other);
    return static_cast<const FIntIDAttribute*>(other)->m_id == m_id;
}

int32 FIntIDAttribute::compare(const CmObject* other) const
{
    if (!other || !other->isTypeOf("FIntIDAttribute", true))
        return CmObject::compare(other);
    uint32 mine = static_cast<uint32>(m_id);
    uint32 theirs = static_cast<uint32>(static_cast<const FIntIDAttribute*>(other)->m_id);
    if (mine == theirs)
        return 0;
    return mine > theirs ? 1 : -1;
}

bool FIntIDAttribute::readFromStream(CmStreamContext& context)
{
    uint32 id = 0;
    if (context.stream())
        context.stream()->readInt32u(id);
    m_id = static_cast<int32>(id);
    return FAttributeValue::readFromStream(context);
}

bool FIntIDAttribute::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    return stream && stream->writeInt32u(static_cast<uint32>(m_id))
        && FAttributeValue::writeToStream(context);
}

CmObject* FIntIDAttribute::clone() const
{
    return new FIntIDAttribute(*this);
}

} // namespace Quillmark

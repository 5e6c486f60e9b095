#include "base/objects/attributes/FStringIDAttribute.h"

#include "base/objects/text/CmString.h"
#include "base/objects/streams/StringStreamForm.h"

namespace Quillmark {

QM_REGISTER_CLASS(FStringIDAttribute, &FAttributeValue::metaClassRecord);

FStringIDAttribute::FStringIDAttribute(const char8* name)
    : m_name(name)
{
}

FStringIDAttribute::FStringIDAttribute(ProbeTag, const ConstString& key)
    : m_key(key)
{
}

FStringIDAttribute::FStringIDAttribute(const FStringIDAttribute& other)
    : FAttributeValue(other)
    , m_name(other.m_name)
    , m_key(other.m_key)
{
}

const ConstString& FStringIDAttribute::effectiveName() const
{
    return m_key.isEmpty() ? m_name : m_key;
}

bool FStringIDAttribute::isEqual(const CmObject* other) const
{
    if (!other || !other->isTypeOf("FStringIDAttribute", true))
        return CmObject::isEqual(other);
    return compare(other) == 0;
}

int32 FStringIDAttribute::compare(const CmObject* other) const
{
    if (!other || !other->isTypeOf("FStringIDAttribute", true))
        return CmObject::compare(other);
    const ConstString& otherName = static_cast<const FStringIDAttribute*>(other)->effectiveName();
    return effectiveName().compare(otherName, ConstString::kCaseSensitive);
}

bool FStringIDAttribute::readFromStream(CmStreamContext& context)
{
    return readStringFromStreamer(m_name, context) && FAttributeValue::readFromStream(context);
}

bool FStringIDAttribute::writeToStream(CmStreamContext& context)
{
    return CmString::writeStringToStream(m_name, context)
        && FAttributeValue::writeToStream(context);
}

CmObject* FStringIDAttribute::clone() const
{
    return new FStringIDAttribute(*this);
}

} // namespace Quillmark

#include "base/objects/attributes/FStringIDAttribute.h"

#include "base/objects/text/CmString.h"
#include "base/objects/streams/StringStreamForm.h"

#include <cstring>
#include <memory>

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
    , m_name(other.getName())
{
}

FStringIDAttribute::FStringIDAttribute(NameRoom room, const char8* name)
    // The key views the copy, which lives as long as the attribute.
    : m_key(static_cast<const char8*>(std::memcpy(reinterpret_cast<char8*>(this + 1), name ? name : "", room.bytes)))
{
}

OPtr<FStringIDAttribute> FStringIDAttribute::make(const char8* name)
{
    NameRoom room { (name ? std::strlen(name) : 0) + 1 };
    return adoptRef(new (room) FStringIDAttribute(room, name));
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
    const ConstString& otherName = static_cast<const FStringIDAttribute*>(other)->getName();
    return getName().compare(otherName, ConstString::kCaseSensitive);
}

bool FStringIDAttribute::readFromStream(CmStreamContext& context)
{
    if (!m_key.isEmpty()) {
        std::destroy_at(&m_key);
        std::construct_at(&m_key);
    }
    return readStringFromStreamer(m_name, context) && FAttributeValue::readFromStream(context);
}

bool FStringIDAttribute::writeToStream(CmStreamContext& context)
{
    return CmString::writeStringToStream(getName(), context)
        && FAttributeValue::writeToStream(context);
}

CmObject* FStringIDAttribute::clone() const
{
    return new FStringIDAttribute(*this);
}

} // namespace Quillmark

#include "base/objects/containers/CmAssociation.h"

#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/attributes/FAttributes.h"

namespace Quillmark {

QM_REGISTER_CLASS(CmAssociation, &CmObject::metaClassRecord);

namespace {

CmObject* cloneOf(const CmObject* object)
{
    return object ? object->clone() : nullptr;
}

} // namespace

CmAssociation::CmAssociation(CmObject* key, CmObject* value)
    : m_key(key)
    , m_value(value)
{
}

CmAssociation::CmAssociation(const CmAssociation& other)
    : CmObject(other)
    , m_key(cloneOf(other.m_key))
    , m_value(cloneOf(other.m_value))
{
}

CmAssociation& CmAssociation::operator=(const CmAssociation& other)
{
    if (&other == this)
        return *this;
    m_key = cloneOf(other.m_key);
    m_value = cloneOf(other.m_value);
    return *this;
}

CmObject* CmAssociation::clone() const
{
    return new CmAssociation(*this);
}

const CmAssociation* CmAssociation::asAssociation(const CmObject* object)
{
    if (!object || !object->isTypeOf("CmAssociation", true))
        return nullptr;
    return static_cast<const CmAssociation*>(object);
}

bool CmAssociation::isEqual(const CmObject* other) const
{
    const CmAssociation* association = asAssociation(other);
    return association && m_key && m_key->isEqual(association->m_key);
}

int32 CmAssociation::compare(const CmObject* other) const
{
    const CmAssociation* association = asAssociation(other);
    if (!association || !m_key)
        return -1;
    return m_key->compare(association->m_key);
}

uint32 CmAssociation::hash(uint32 tableSize) const
{
    return m_key ? m_key->hash(tableSize) : CmObject::hash(tableSize);
}

bool CmAssociation::writeToStream(CmStreamContext& context)
{
    bool wroteKey = context.writeObject(m_key, true);
    bool wroteValue = context.writeObject(m_value, true);
    return wroteKey && wroteValue;
}

bool CmAssociation::readFromStream(CmStreamContext& context)
{
    CmObject* key = context.readObject("CmObject", true);
    CmObject* value = context.readObject("CmObject", true);
    if (key && value) {
        m_key = key;
        m_value = value;
        return true;
    }
    // Nobody would hold the half that arrived.
    if (key)
        key->release();
    if (value)
        value->release();
    return false;
}

bool CmAssociation::storeAttributes(FAttributes& attributes)
{
    attributes.setObjectIfAny("Key", m_key, false);
    attributes.setObjectIfAny("Obj", m_value, false);
    return true;
}

bool CmAssociation::restoreAttributes(FAttributes& attributes)
{
    m_key = attributes.getObject("Key", nullptr);
    m_value = attributes.getObject("Obj", nullptr);
    return true;
}

} // namespace Quillmark

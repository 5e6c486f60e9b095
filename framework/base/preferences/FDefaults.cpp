#include "base/preferences/FDefaults.h"

#include "base/objects/attributes/FAttributes.h"

namespace Quillmark {

QM_REGISTER_CLASS(FDefaults, &CmObject::metaClassRecord);

FDefaults::FDefaults(const ConstString& name, int32 version)
    : m_name(name)
    , m_version(version)
{
    m_name.toMultiByte();
}

bool FDefaults::queryInt(const char8* key, int32& value) const
{
    int64 number = 0;
    if (!queryInt64(key, number))
        return false;
    value = static_cast<int32>(number);
    return true;
}

void FDefaults::setIntIfMissing(const char8* key, int32 value)
{
    if (!contains(key))
        setInt(key, value);
}

int64 FDefaults::getInt64(const char8* key) const
{
    int64 value = 0;
    queryInt64(key, value);
    return value;
}

bool FDefaults::queryInt64(const char8* key, int64& value) const
{
    FStringIDAttribute* entry = find(key);
    if (!entry)
        return false;
    value = entry->getInt();
    return true;
}

void FDefaults::setInt64IfMissing(const char8* key, int64 value)
{
    if (!contains(key))
        setInt64(key, value);
}

double FDefaults::getFloat(const char8* key) const
{
    double value = 0;
    queryFloat(key, value);
    return value;
}

bool FDefaults::queryFloat(const char8* key, double& value) const
{
    FStringIDAttribute* entry = find(key);
    if (!entry)
        return false;
    value = entry->getFloat();
    return true;
}

void FDefaults::setFloatIfMissing(const char8* key, double value)
{
    if (!contains(key))
        setFloat(key, value);
}

void FDefaults::setString(const char8* key, const char16* text)
{
    m_values.setWideString(key, text, false);
}

const char16* FDefaults::getString(const char8* key) const
{
    FStringIDAttribute* entry = find(key);
    return entry ? entry->getString16() : nullptr;
}

void FDefaults::setStringIfMissing(const char8* key, const char16* text)
{
    if (!contains(key))
        setString(key, text);
}

void FDefaults::setText8(const char8* key, const char8* text)
{
    m_values.setString(key, text, false);
}

const char8* FDefaults::getText8(const char8* key) const
{
    FStringIDAttribute* entry = find(key);
    return entry ? entry->getString8() : nullptr;
}

void FDefaults::setText8IfMissing(const char8* key, const char8* text)
{
    if (!contains(key))
        setText8(key, text);
}

void FDefaults::setObject(const char8* key, CmObject* object)
{
    m_values.setObject(key, object, kAttributeAdopt);
}

void FDefaults::setInterface(const char8* key, FUnknown* object)
{
    m_values.setInterface(key, object, kAttributeAdopt);
}

CmObject* FDefaults::getObject(const char8* key, const char8* className) const
{
    return key ? m_values.getObject(key, className) : nullptr;
}

FUnknown* FDefaults::getUnknown(const char8* key) const
{
    FStringIDAttribute* entry = find(key);
    if (!entry)
        return nullptr;
    if (CmObject* object = attributeObject(*entry))
        return object;
    return entry->getInterface();
}

bool FDefaults::isEqual(const CmObject* other) const
{
    return compare(other) == 0;
}

int32 FDefaults::compare(const CmObject* other) const
{
    if (!other || !other->isTypeOf("FDefaults", true))
        return CmObject::compare(other);
    return m_name.compare(static_cast<const FDefaults*>(other)->m_name, ConstString::kIgnoreCase);
}

bool FDefaults::storeAttributes(FAttributes& attributes)
{
    attributes.setCString("Group", m_name.narrowText());
    if (m_version != 0)
        attributes.setInt64("Version", m_version);
    return attributes.storeStringIDAttributes(m_values, "Values");
}

bool FDefaults::restoreAttributes(FAttributes& attributes)
{
    String group;
    if (attributes.getString("Group", group)) {
        m_name = group;
        m_name.toMultiByte();
    }
    int32 version = 0;
    if (attributes.getInt32("Version", version))
        m_version = version;
    attributes.restoreStringIDAttributes(m_values, "Values", false);
    return true;
}

CmObject* FDefaults::clone() const
{
    auto* copy = new FDefaults(m_name, m_version);
    for (int32 i = 0; i < m_values.count(); ++i) {
        FStringIDAttribute* entry = m_values.at(i);
        if (entry->getFlags() & FAttributeValue::kNotCopied)
            continue;
        if (CmOrderedArray* values = copy->m_values.makeContainer())
            values->add(static_cast<FStringIDAttribute*>(entry->clone()));
    }
    return copy;
}

} // namespace Quillmark

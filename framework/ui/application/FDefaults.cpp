/*
 * Keeps a section's values in an attribute list that is null until the first set or a restore that
 * finds values. The setters go through values(), which makes the list, while the getters, isEmpty
 * and clone test for null, so that reading makes no list. Store, restore and clone copy the list,
 * so two sections do not share one.
 */
#include "ui/application/FDefaults.h"

namespace Quillmark {

QM_REGISTER_CLASS(FDefaults, &CmObject::metaClassRecord);

namespace {

constexpr int32 kIgnoreCase = 1;

} // namespace

FDefaults::FDefaults(const char8* name, int32 version)
    : m_name(name)
    , m_version(version)
{
}

bool FDefaults::isEqual(const CmObject* other) const
{
    return compare(other) == 0;
}

int32 FDefaults::compare(const CmObject* other) const
{
    if (!other || !other->isTypeOf("FDefaults", true))
        return CmObject::compare(other);
    // Version and values take no part: sections named Audio and AUDIO compare as 0, and isEqual
    // follows.
    return m_name.compare(static_cast<const FDefaults*>(other)->m_name, kIgnoreCase);
}

bool FDefaults::storeAttributes(FAttributes& attributes)
{
    attributes.setCString("Group", m_name.narrowText());
    if (m_version != 0)
        attributes.setInt64("Version", m_version);
    if (!isEmpty())
        attributes.setObject("Values", m_values->clone(), true);
    return true;
}

bool FDefaults::restoreAttributes(FAttributes& attributes)
{
    // Without a stored name the present one stays, whereas version and values are replaced in
    // either case.
    if (const char8* name = attributes.getCString("Group"))
        m_name.assign(name);
    int32 version = 0;
    // The store leaves out version 0, so a missing entry is read back as 0.
    m_version = attributes.getInt32("Version", version) ? version : 0;
    FAttributes* stored = attributes.getAttributes("Values");
    m_values = stored ? static_cast<FAttributes*>(stored->clone()) : nullptr;
    return true;
}

CmObject* FDefaults::clone() const
{
    auto* copy = new FDefaults(m_name.narrowText(), m_version);
    if (m_values)
        copy->m_values = static_cast<FAttributes*>(m_values->clone());
    return copy;
}

void FDefaults::setInt(const char8* key, int32 value)
{
    values().setInt64(key, value);
}

int32 FDefaults::getInt(const char8* key) const
{
    int32 value = 0;
    return m_values && m_values->getInt32(key, value) ? value : 0;
}

void FDefaults::setText8(const char8* key, const char8* text)
{
    values().setCString(key, text);
}

void FDefaults::setString(const char8* key, const char16* text)
{
    values().setWideString(key, text);
}

const char8* FDefaults::getText8(const char8* key) const
{
    return m_values ? m_values->getCString(key) : nullptr;
}

const char16* FDefaults::getString(const char8* key) const
{
    return m_values ? m_values->getWideString(key) : nullptr;
}

bool FDefaults::isEmpty() const
{
    // A list that was made but holds no entries counts as empty too, so storeAttributes writes no
    // "Values" for it.
    return !m_values || m_values->countAttributes() == 0;
}

FAttributes& FDefaults::values()
{
    if (!m_values)
        m_values = new FAttributes;
    return *m_values;
}

} // namespace Quillmark

/*
 * Stores integers as text attributes of section objects, which are children of one parent object.
 * The interface methods check their pointers first; writes then go through the std::string
 * overload and section(), while reads look the child up directly.
 */
#include "host/HostValueStore.h"

#include <string>

using namespace Quillmark;

namespace hostsim {

HostValueStore::HostValueStore(HostObject& sections)
    : m_sections(&sections)
{
}

tresult HostValueStore::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostValueStore>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostValueStore::setInt(const std::string& section, const std::string& key, int32 value)
{
    // The parameter hides the method of the same name, hence "this->".
    this->section(section).setAttributeText(key, std::to_string(value));
}

HostObject& HostValueStore::section(const std::string& name)
{
    return m_sections->childObject(name);
}

tresult HostValueStore::getInt(const char8* section, const char8* key, int32* value)
{
    if (!section || !key || !value)
        return kInvalidArgument;
    // An absent section or value answers kResultFalse, unlike a null argument.
    HostObject* object = HostObject::cast(m_sections->child(section));
    return object && object->getIntAttribute(key, *value) ? kResultOk : kResultFalse;
}

tresult HostValueStore::setInt(const char8* section, const char8* key, int32 value)
{
    if (!section || !key)
        return kInvalidArgument;
    // The std::string arguments select the other overload; the bare pointers would call this
    // method again without end.
    setInt(std::string(section), std::string(key), value);
    return kResultOk;
}

} // namespace hostsim

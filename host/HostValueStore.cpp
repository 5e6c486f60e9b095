#include "host/HostValueStore.h"

#include "base/core/object/OPtr.h"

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
    this->section(section).setAttributeText(key, std::to_string(value));
}

HostObject& HostValueStore::section(const std::string& name)
{
    if (HostObject* object = HostObject::cast(m_sections->child(name)))
        return *object;
    OPtr<HostObject> made = adoptRef(new HostObject(name));
    m_sections->addChild(name, static_cast<IHostObjectTree*>(made.get()));
    return *made;
}

tresult HostValueStore::getInt(const char8* section, const char8* key, int32* value)
{
    if (!section || !key || !value)
        return kInvalidArgument;
    HostObject* object = HostObject::cast(m_sections->child(section));
    return object && object->getIntAttribute(key, *value) ? kResultOk : kResultFalse;
}

} // namespace hostsim

/*
 * Keeps named values and passes their changes on. addValue makes the object the target of a value;
 * a change then comes back through valueChanged, which finds the entry by pointer, writes the
 * record line and calls the listener. Edit brackets take the same way to the record but do not
 * reach the listener. Parts live in the child list of the base class and are filtered through
 * cast.
 */
#include "host/mixer/HostMixerObject.h"

#include "host/HostRecord.h"

#include "base/core/string/String.h"
#include "base/runtime/valueobjects/UValue.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace hostsim {

namespace {

std::string utf8TextOf(UValue& value)
{
    String text;
    value.toText(text);
    text.toMultiByte(kCodePageUtf8);
    return text.narrowText();
}

} // namespace

HostMixerObject::HostMixerObject(std::string name, std::string typeName)
    : HostObject(std::move(name))
    , m_typeName(std::move(typeName))
{
}

HostMixerObject::~HostMixerObject()
{
    // The body runs before m_values is destroyed, so each value is still there to be detached.
    for (NamedValue& entry : m_values)
        entry.value->setPlugTarget(nullptr, 0);
}

HostMixerObject* HostMixerObject::cast(FUnknown* object)
{
    // The static_cast rests on the type name test, so the text must stay equal to the class name
    // given to QM_CLASS.
    HostObject* hostObject = HostObject::cast(object);
    return hostObject && hostObject->isTypeOf("HostMixerObject", true) ? static_cast<HostMixerObject*>(hostObject)
                                                                       : nullptr;
}

tresult HostMixerObject::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IMixerObject>(iid, this, obj) || answerInterface<IPlugTargetHost>(iid, this, obj)
        || answerInterface<IValueEditHandler>(iid, this, obj))
        return kResultOk;
    return HostObject::queryInterface(iid, obj);
}

UValue& HostMixerObject::addValue(const std::string& name, OPtr<UValue> value)
{
    UValue& added = *value;
    added.setImmediate(true);
    // The tag is the index the value is about to get, so it must be taken before push_back: the
    // first value has 0. Names are not checked for duplicates; a second value of the same name is
    // kept, but value() finds the first.
    added.setPlugTarget(this, static_cast<int32>(m_values.size()));
    m_values.push_back({ name, IPtr<UValue>(value.get()) });
    return added;
}

UValue* HostMixerObject::value(const std::string& name) const
{
    for (const NamedValue& entry : m_values) {
        if (entry.name == name)
            return entry.value.get();
    }
    return nullptr;
}

bool HostMixerObject::valueText(const std::string& name, std::string& text) const
{
    UValue* found = value(name);
    if (!found)
        return false;
    text = utf8TextOf(*found);
    return true;
}

HostMixerObject& HostMixerObject::addPart(OPtr<HostMixerObject> part)
{
    HostMixerObject& added = *part;
    addChild(added.name(), static_cast<IHostObjectTree*>(part.get()));
    return added;
}

HostMixerObject* HostMixerObject::part(const std::string& name) const
{
    return cast(child(name));
}

IMixerObject* HostMixerObject::getChild(int32 index)
{
    HostMixerObject* found = cast(childAt(index));
    return found ? static_cast<IMixerObject*>(found) : nullptr;
}

IValue* HostMixerObject::findValue(const char8* name)
{
    // A null name is caught here because value() would build a std::string from it.
    UValue* found = name ? value(name) : nullptr;
    return found ? static_cast<IValue*>(found) : nullptr;
}

const char8* HostMixerObject::getValueName(IValue* value)
{
    // The text belongs to the entry; a later addValue can move the entries and end the pointer's
    // life.
    const NamedValue* entry = entryOf(value);
    return entry ? entry->name.c_str() : nullptr;
}

const HostMixerObject::NamedValue* HostMixerObject::entryOf(IValue* value) const
{
    for (const NamedValue& entry : m_values) {
        if (value && static_cast<IValue*>(entry.value.get()) == value)
            return &entry;
    }
    return nullptr;
}

void HostMixerObject::recordValue(const std::string& what, IValue* value, const std::string& text)
{
    const NamedValue* entry = entryOf(value);
    if (!entry || !record())
        return;
    record()->add(what + " " + path() + kPathSeparator + entry->name + text);
}

void HostMixerObject::valueChanged(IValue* value, int32)
{
    const NamedValue* entry = entryOf(value);
    if (!entry)
        return;
    // The record line comes first, so changes made by the listener are recorded after the one that
    // caused them. The listener gets a reference to the entry's own name, which adding values to
    // this object can invalidate.
    recordValue("value", value, " = " + utf8TextOf(*entry->value));
    if (m_listener)
        m_listener(*this, entry->name);
}

void HostMixerObject::beginEdit(IValue* value)
{
    recordValue("edit begin", value, "");
}

void HostMixerObject::endEdit(IValue* value)
{
    recordValue("edit end", value, "");
}

} // namespace hostsim

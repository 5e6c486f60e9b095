/*
 * Keeps an object's values in one list that is searched by name, id or pointer, and reports what
 * happens to them. Adding a value makes this object its plug target, so a change comes back
 * through valueChanged, which finds the entry by pointer, writes a record line and then calls the
 * listener. A shared value keeps its first target and is only found here, not reported. Parts are
 * ordinary children of the host object tree, seen as mixer objects through cast.
 */
#include "host/parameters/HostMixerObject.h"

#include "host/objects/HostRecord.h"
#include "host/objects/HostTexts.h"
#include "host/parameters/HostParameterValue.h"

#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace hostsim {

HostMixerObject::HostMixerObject(std::string name, std::string typeName)
    : HostObject(name)
    , m_typeName(std::move(typeName))
    , m_identifier(std::move(name))
{
    // The member is read, not the parameter, which has been moved from by now. The base class was
    // given its copy of name before m_identifier took the string.
    setTitle(m_typeName);
}

HostMixerObject::~HostMixerObject()
{
    // Only own values are detached: a shared one still reports to the object that added it, and
    // clearing its target would silence it there.
    for (NamedValue& entry : m_values) {
        if (entry.own)
            entry.value->setPlugTarget(nullptr, 0);
    }
    // These plain pointers are still good because m_values, which holds the references, is
    // destroyed only after this body.
    for (HostParameterValue* parameter : m_parameters)
        parameter->forgetOwner();
}

HostMixerObject* HostMixerObject::cast(FUnknown* object)
{
    // The static_cast is valid only after the type check, so the check has to stay ahead of it.
    HostObject* hostObject = HostObject::cast(object);
    return hostObject && hostObject->isTypeOf("HostMixerObject", true) ? static_cast<HostMixerObject*>(hostObject)
                                                                       : nullptr;
}

tresult HostMixerObject::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IMixerObject>(iid, this, obj) || answerInterface<IPlugTargetHost>(iid, this, obj)
        || answerInterface<IValueEditHandler>(iid, this, obj) || answerInterface<TrackMixer::ITrackValues>(iid, this, obj))
        return kResultOk;
    if (HostObject::queryInterface(iid, obj) == kResultOk)
        return kResultOk;
    // Facets are asked last and in the order they were added, so a facet cannot replace an
    // interface that the object itself answers.
    for (const IPtr<FUnknown>& facet : m_facets) {
        if (facet->queryInterface(iid, obj) == kResultOk)
            return kResultOk;
    }
    return kNoInterface;
}

UValue& HostMixerObject::addValue(const std::string& name, OPtr<UValue> value, int32 id)
{
    UValue& added = *value;
    added.setImmediate(true);
    // The place is taken before the entry is added: the third value without an id gets 100002.
    const auto place = static_cast<int32>(m_values.size());
    const int32 parameterId = id != 0 ? id : kFirstAutomaticValueId + place;
    added.setPlugTarget(this, parameterId);
    m_values.push_back({ name, IPtr<UValue>(value.get()), parameterId, true });
    return added;
}

void HostMixerObject::shareValue(const std::string& name, UValue& value)
{
    // The value must already have a target, since its tag becomes the id here, and must not be in
    // this object's list yet.
    QM_ASSERT(value.getTarget() != nullptr && !entryOf(&value), "a value of another object");
    m_values.push_back({ name, IPtr<UValue>(&value), value.getTag(), false });
}

UValue& HostMixerObject::addParameter(const std::string& name, int32 id, float minimum, float maximum)
{
    // The cast picks one of the several bases that lead to FUnknown; the parameter keeps that
    // pointer without a reference.
    OPtr<HostParameterValue> parameter
        = adoptRef(new HostParameterValue(static_cast<IMixerObject*>(this), minimum, maximum));
    m_parameters.push_back(parameter.get());
    return addValue(name, std::move(parameter), id);
}

HostMixerObject& HostMixerObject::addObject(const std::string& identifier, const std::string& title)
{
    // With three children, one of them "Slot", a further "Slot" is named "Slot#3". The identifier
    // set below stays "Slot", so lookups by name can tell the two apart.
    std::string name = identifier;
    if (name.empty() || child(name))
        name = identifier + "#" + std::to_string(countChildren());
    OPtr<HostMixerObject> object = adoptRef(new HostMixerObject(name, title));
    object->setIdentifier(identifier);
    return addPart(std::move(object));
}

UValue& HostMixerObject::addText(const std::string& name, const std::string& text)
{
    return addValue(name, adoptRef(new UStringValue(wideOf(text).c_str())));
}

void HostMixerObject::setTitle(const std::string& title)
{
    m_title = wideOf(title);
}

void HostMixerObject::addFacet(FUnknown* facet)
{
    m_facets.emplace_back(facet);
}

int32 HostMixerObject::getValueId(int32 index)
{
    return index >= 0 && index < countValues() ? m_values[static_cast<size_t>(index)].id : 0;
}

const char8* HostMixerObject::getValueNameOfId(int32 id)
{
    const NamedValue* entry = entryOfId(id);
    return entry ? entry->name.c_str() : nullptr;
}

IValue* HostMixerObject::findValueById(int32 id)
{
    const NamedValue* entry = entryOfId(id);
    return entry ? static_cast<IValue*>(entry->value.get()) : nullptr;
}

const HostMixerObject::NamedValue* HostMixerObject::entryOfId(int32 id) const
{
    for (const NamedValue& entry : m_values) {
        // Id 0 stands for no id and finds nothing, even if a shared value brought tag 0 with it.
        if (id != 0 && entry.id == id)
            return &entry;
    }
    return nullptr;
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
    // The index counts all children, so null can also mean a child of another type and does not
    // mark the end.
    HostMixerObject* found = cast(childAt(index));
    return found ? static_cast<IMixerObject*>(found) : nullptr;
}

IValue* HostMixerObject::findValue(const char8* name)
{
    UValue* found = name ? value(name) : nullptr;
    return found ? static_cast<IValue*>(found) : nullptr;
}

const char8* HostMixerObject::getValueName(IValue* value)
{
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

void HostMixerObject::recordValue(std::string_view what, const NamedValue* entry, std::initializer_list<std::string_view> tail)
{
    if (!entry || !record())
        return;
    // One line built in place: a value set while its strip moves is recorded many times a
    // second.
    size_t length = what.size() + path().size() + entry->name.size() + 2;
    // The 2 is for the blank and the separator: "value" with path "Mixer/Kick" and name "volume"
    // gives 5 + 10 + 6 + 2 = 23 characters before the tail.
    for (std::string_view part : tail)
        length += part.size();
    std::string line;
    line.reserve(length);
    line.append(what).append(1, ' ').append(path()).append(1, kPathSeparator).append(entry->name);
    for (std::string_view part : tail)
        line.append(part);
    record()->add(std::move(line));
}

void HostMixerObject::valueChanged(IValue* value, int32)
{
    const NamedValue* entry = entryOf(value);
    if (!entry)
        return;
    // The value's text is made only for a record.
    if (record())
        recordValue("value", entry, { " = ", utf8TextOf(*entry->value) });
    // The listener is called with or without a record. The name it gets refers into m_values, so
    // it holds only until a value is added here.
    if (m_listener)
        m_listener(*this, entry->name);
}

void HostMixerObject::beginEdit(IValue* value)
{
    recordValue("edit begin", entryOf(value), {});
}

void HostMixerObject::endEdit(IValue* value)
{
    recordValue("edit end", entryOf(value), {});
}

} // namespace hostsim

/*
 * Builds a tree of named mixer objects and answers a host's questions about it. The add methods
 * make a value or child and append it to a vector, and the lookups walk or index those same
 * vectors. A value's id is its place counted from 1, so removing a value shifts the ids of those
 * after it.
 */
#include "extension/tests/support/MixerObject.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/valueobjects/UFloatValue.h"

namespace ExtensionTest {

MixerObject::~MixerObject()
{
    // The handler can be null here, and then there are no records to drop.
    if (UpdateHandler* handler = UpdateHandler::instance(false))
        handler->removeDependent(static_cast<FObject*>(this), nullptr);
}

tresult MixerObject::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<TrackMixer::IMixerObject>(iid, this, obj))
        return kResultOk;
    const tresult own = FObject::queryInterface(iid, obj);
    if (own == kResultOk)
        return own;
    // Facets are asked last and in the order added, so a facet cannot replace an interface the
    // object itself answers. When they all refuse, the caller gets the object's own result.
    for (const IPtr<FUnknown>& facet : m_facets) {
        if (facet->queryInterface(iid, obj) == kResultOk)
            return kResultOk;
    }
    return own;
}

TrackMixer::IMixerObject* MixerObject::getChild(int32 index)
{
    return index >= 0 && index < countChildren() ? m_children[size_t(index)].get() : nullptr;
}

IValue* MixerObject::findValue(const char8* name)
{
    for (auto& [valueName, value] : m_values) {
        // name must not be null, since it is compared as text with a std::string.
        if (valueName == name)
            return value.get();
    }
    return nullptr;
}

const char8* MixerObject::getValueName(IValue* value)
{
    for (auto& [valueName, held] : m_values) {
        if (held.get() == value)
            return valueName.c_str();
    }
    return nullptr;
}

const char8* MixerObject::getValueNameOfId(int32 id)
{
    // With three values, id 3 reads index 2, while ids 0 and 4 give null.
    return id >= 1 && id <= countValues() ? m_values[size_t(id - 1)].first.c_str() : nullptr;
}

IValue* MixerObject::findValueById(int32 id)
{
    return id >= 1 && id <= countValues() ? static_cast<IValue*>(m_values[size_t(id - 1)].second.get()) : nullptr;
}

UIntValue& MixerObject::addInt(std::string name, int32 minimum, int32 maximum, int32 value)
{
    OPtr<UIntValue> made = adoptRef(new UIntValue(minimum, maximum));
    made->setValueNotify(value, false);
    // The reference returned stays good as long as the value remains in m_values, which holds it
    // once made is gone.
    return keep(std::move(name), std::move(made));
}

UFloatDefValue& MixerObject::addFloat(std::string name, float minimum, float maximum, float initial, float fallback)
{
    OPtr<UFloatDefValue> made = adoptRef(new UFloatDefValue(minimum, maximum, fallback));
    made->setImmediate(true);
    made->setFloatValue(initial, false);
    return keep(std::move(name), std::move(made));
}

MixerObject* MixerObject::addChild(std::string name, std::string type)
{
    return m_children.emplace_back(adoptRef(new MixerObject(std::move(name), std::move(type)))).get();
}

MixerObject* MixerObject::addChannel(std::string name)
{
    MixerObject* channel = addChild(std::move(name));
    channel->addInt("selected", 0, 1, 0);
    return channel;
}

MixerObject* MixerObject::addDisplayValues()
{
    addInt("volume", 0, 100, 50);
    for (const char8* flag : { "selected", "solo", "soloDefeat", "listen" })
        addInt(flag, 0, 1, 0);
    // keep answers the stored value, so it can be set to 0 after it has been added.
    keep("allMeter", adoptRef(new UFloatValue(0, 2))).setFloatValue(0, false);
    return this;
}

} // namespace ExtensionTest

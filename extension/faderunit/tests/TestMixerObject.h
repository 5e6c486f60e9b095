#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/UFloatDefValue.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <string>
#include <utility>
#include <vector>

// An object of the host's mixer for the fader unit's tests: a channel, one of its parts, the
// mixer or the control room, with its children in order and framework values by name (the
// first of a name is found).
namespace FaderUnitTest {

using namespace Quillmark;

class MixerObject : public FObject, public TrackMixer::IMixerObject {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit MixerObject(std::string name, std::string type = "AudioChannel")
        : m_name(std::move(name))
        , m_type(std::move(type))
    {
    }

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<TrackMixer::IMixerObject>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    const char8* getObjectName() override { return m_name.c_str(); }
    void rename(std::string name) { m_name = std::move(name); }
    const char8* getTypeName() override { return m_type.c_str(); }
    int32 countChildren() override { return int32(m_children.size()); }
    TrackMixer::IMixerObject* getChild(int32 index) override
    {
        return index >= 0 && index < countChildren() ? m_children[size_t(index)].get() : nullptr;
    }
    IValue* findValue(const char8* name) override
    {
        for (auto& [valueName, value] : m_values) {
            if (valueName == name)
                return value.get();
        }
        return nullptr;
    }
    const char8* getValueName(IValue* value) override
    {
        for (auto& [valueName, held] : m_values) {
            if (held.get() == value)
                return valueName.c_str();
        }
        return nullptr;
    }

    IValue* value(const char8* name) { return findValue(name); }
    // An integer value from minimum to maximum at value.
    UIntValue& addInt(std::string name, int32 minimum, int32 maximum, int32 value)
    {
        OPtr<UIntValue> made = adoptRef(new UIntValue(minimum, maximum));
        made->setValueNotify(value, false);
        return keep(std::move(name), std::move(made));
    }
    // A float value with its default, telling its dependents at once as the host's values do.
    UFloatDefValue& addFloat(std::string name, float minimum, float maximum, float initial, float fallback = 0)
    {
        OPtr<UFloatDefValue> made = adoptRef(new UFloatDefValue(minimum, maximum, fallback));
        made->setImmediate(true);
        made->setFloatValue(initial, false);
        return keep(std::move(name), std::move(made));
    }
    // Keeps value under name; answers it.
    template<class Value>
    Value& keep(std::string name, OPtr<Value> value)
    {
        Value& kept = *value;
        m_values.emplace_back(std::move(name), IPtr<UValue>(value.get()));
        return kept;
    }
    MixerObject* addChild(std::string name, std::string type = "AudioChannel")
    {
        return m_children.emplace_back(adoptRef(new MixerObject(std::move(name), std::move(type)))).get();
    }
    // A channel with its value "selected" (0).
    MixerObject* addChannel(std::string name)
    {
        MixerObject* channel = addChild(std::move(name));
        channel->addInt("selected", 0, 1, 0);
        return channel;
    }
    int32 selected() { return findValue("selected")->getValue(); }

private:
    std::string m_name;
    std::string m_type;
    std::vector<OPtr<MixerObject>> m_children;
    std::vector<std::pair<std::string, IPtr<UValue>>> m_values;
};

} // namespace FaderUnitTest

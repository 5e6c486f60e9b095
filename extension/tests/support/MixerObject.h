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

namespace ExtensionTest {

using namespace Quillmark;

// An object of the host's mixer: a channel, one of its parts, the mixer or the control room,
// with its children in order (owned) and framework values by name (the first of a name is
// found). A host puts it in its object tree as its IMixerObject face.
class MixerObject : public FObject, public TrackMixer::IMixerObject {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit MixerObject(std::string name, std::string type = "AudioChannel")
        : m_name(std::move(name))
        , m_type(std::move(type))
    {
    }
    // A host forgets who depended on an object that is gone: the update handler's records
    // of it go with it, so that no later object at its address inherits them.
    ~MixerObject() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    const char8* getObjectName() override { return m_name.c_str(); }
    const char8* getTypeName() override { return m_type.c_str(); }
    int32 countChildren() override { return int32(m_children.size()); }
    TrackMixer::IMixerObject* getChild(int32 index) override;
    IValue* findValue(const char8* name) override;
    const char8* getValueName(IValue* value) override;
    // The identifier is the name; the title is empty until set; a value's id is its place from 1.
    const char8* getIdentifier() override { return m_name.c_str(); }
    const char16* getTitle() override { return m_title.c_str(); }
    void setTitle(std::u16string title) { m_title = std::move(title); }
    int32 countValues() override { return int32(m_values.size()); }
    int32 getValueId(int32 index) override { return index >= 0 && index < countValues() ? index + 1 : 0; }
    const char8* getValueNameOfId(int32 id) override;
    IValue* findValueById(int32 id) override;

    // The face a host hands out.
    TrackMixer::IMixerObject* face() { return this; }
    void rename(std::string name) { m_name = std::move(name); }
    IValue* value(const char8* name) { return findValue(name); }
    // An integer value from minimum to maximum at value.
    UIntValue& addInt(std::string name, int32 minimum, int32 maximum, int32 value);
    // A float value with its default, telling its dependents at once as the host's values do.
    UFloatDefValue& addFloat(std::string name, float minimum, float maximum, float initial, float fallback = 0);
    // Keeps value under name; answers it.
    template<class Value>
    Value& keep(std::string name, OPtr<Value> value)
    {
        Value& kept = *value;
        m_values.emplace_back(std::move(name), IPtr<UValue>(value.get()));
        return kept;
    }
    MixerObject* addChild(std::string name, std::string type = "AudioChannel");
    // Keeps child (an object of a subclass with faces of its own) as the last child.
    MixerObject* adoptChild(OPtr<MixerObject> child) { return m_children.emplace_back(std::move(child)).get(); }
    // Answers the interfaces of facet too (one reference kept), as a host object that offers
    // more than the mixer object's interface.
    void addFacet(FUnknown* facet) { m_facets.emplace_back(facet); }
    // Lets the value of that name go (unless the caller holds it).
    void removeValue(const std::string& name)
    {
        std::erase_if(m_values, [&](const auto& entry) { return entry.first == name; });
    }
    // Lets the child of that name go (with its values, unless the caller holds it).
    void removeChild(const std::string& name)
    {
        std::erase_if(m_children, [&](const OPtr<MixerObject>& child) { return child->m_name == name; });
    }
    // A channel with its value "selected" (0).
    MixerObject* addChannel(std::string name);
    int32 selected() { return findValue("selected")->getValue(); }
    // The values a channel display reads: "volume" (0 to 100, at 50), the flags "selected",
    // "solo", "soloDefeat" and "listen" (0), and the meter "allMeter" (0); answers this.
    MixerObject* addDisplayValues();

private:
    std::string m_name;
    std::string m_type;
    std::u16string m_title;
    std::vector<OPtr<MixerObject>> m_children;
    std::vector<IPtr<FUnknown>> m_facets;
    std::vector<std::pair<std::string, IPtr<UValue>>> m_values;
};

} // namespace ExtensionTest

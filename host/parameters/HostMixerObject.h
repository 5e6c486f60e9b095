#pragma once

#include "host/objects/HostObject.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/ITrackNode.h"
#include "base/runtime/valueobjects/IPlugTargetHost.h"
#include "base/runtime/valueobjects/IValueEditHandler.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Quillmark {
class UValue;
}

namespace hostsim {

class HostParameterValue;

// An object of the host's mixer as the modules see it: a host object whose host object
// children are its parts (channels, "Panner", "Inserts", effect slots) and whose values are
// framework value objects kept by name and id. Its identifier is its name and its title its
// type name unless set otherwise (a channel's identifier is its type, its title its name).
// It answers, besides its own interfaces, those of the facets given it (its channel strip,
// bus, routing), each of which answers for itself. Its values are also the second value set
// of its track (ITrackValues). The object is the plug target of its values: their
// committed changes and edit brackets land in the host's record ("value <path>/<name> =
// <text>", "edit begin <path>/<name>", "edit end <path>/<name>"), and every change tells the
// value's dependents at once through the host's update handler.
class HostMixerObject : public HostObject,
                        public Quillmark::TrackMixer::IMixerObject,
                        public Quillmark::IPlugTargetHost,
                        public Quillmark::IValueEditHandler,
                        public Quillmark::TrackMixer::ITrackValues {
    QM_CLASS(HostMixerObject, HostObject)
    QM_REFCOUNT_METHODS(HostObject)
public:
    // Told of each committed change of a value, with the value's name.
    using ChangeListener = std::function<void(HostMixerObject& object, const std::string& valueName)>;

    HostMixerObject(std::string name, std::string typeName);
    // Lets its values go; a value a module still holds no longer reaches this object.
    ~HostMixerObject() override;

    // The mixer object that object is, or null for anything else.
    static HostMixerObject* cast(Quillmark::FUnknown* object);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // The id a value gets when it is added without one: this number plus its place.
    static constexpr Quillmark::int32 kFirstAutomaticValueId = 100000;

    // Keeps value under name (one reference) and id (0: kFirstAutomaticValueId plus its
    // place) and becomes its plug target with the id as its tag, so that the value's
    // getTag answers its parameter id; answers it.
    Quillmark::UValue& addValue(const std::string& name, Quillmark::OPtr<Quillmark::UValue> value,
        Quillmark::int32 id = 0);
    // A text value holding text (UTF-8) under name, added as addValue adds one; answers it.
    Quillmark::UValue& addText(const std::string& name, const std::string& text);
    // Keeps value, a value of another object of the same channel, also under name (and its
    // tag as its id); that object stays its plug target, so the value's changes and edit
    // brackets are recorded and told as that object's.
    void shareValue(const std::string& name, Quillmark::UValue& value);
    // A parameter of this object (HostParameterValue, owned by it) under name and id, with
    // the range; answers it.
    Quillmark::UValue& addParameter(const std::string& name, Quillmark::int32 id, float minimum, float maximum);
    // The value of that name, or null.
    Quillmark::UValue* value(const std::string& name) const;
    // The text of the value of that name, as the record writes it; false for no such value.
    bool valueText(const std::string& name, std::string& text) const;
    // Keeps part as a child under its name.
    HostMixerObject& addPart(Quillmark::OPtr<HostMixerObject> part);
    // The first part of that name, or null.
    HostMixerObject* part(const std::string& name) const;
    // A new part of that identifier and title (UTF-8), kept under the identifier as its
    // name, or under "<identifier>#<place>" when the identifier is empty or taken.
    HostMixerObject& addObject(const std::string& identifier, const std::string& title = "");
    void setIdentifier(std::string identifier) { m_identifier = std::move(identifier); }
    // title is UTF-8.
    void setTitle(const std::string& title);
    // Answers the interfaces of facet too (one reference kept).
    void addFacet(Quillmark::FUnknown* facet);
    void setChangeListener(ChangeListener listener) { m_listener = std::move(listener); }

    // IMixerObject
    const Quillmark::char8* getObjectName() override { return name().c_str(); }
    const Quillmark::char8* getTypeName() override { return m_typeName.c_str(); }
    Quillmark::int32 countChildren() override { return HostObject::countChildren(); }
    // Only mixer objects are answered; another child gives null.
    Quillmark::TrackMixer::IMixerObject* getChild(Quillmark::int32 index) override;
    Quillmark::IValue* findValue(const Quillmark::char8* name) override;
    const Quillmark::char8* getValueName(Quillmark::IValue* value) override;
    const Quillmark::char8* getIdentifier() override { return m_identifier.c_str(); }
    const Quillmark::char16* getTitle() override { return m_title.c_str(); }
    Quillmark::int32 countValues() override { return static_cast<Quillmark::int32>(m_values.size()); }
    Quillmark::int32 getValueId(Quillmark::int32 index) override;
    const Quillmark::char8* getValueNameOfId(Quillmark::int32 id) override;
    Quillmark::IValue* findValueById(Quillmark::int32 id) override;

    // ITrackValues: the object's values by name; no second set.
    Quillmark::IValue* findTrackValue(const Quillmark::char8* name) override { return findValue(name); }
    Quillmark::TrackMixer::ITrackValues* getSecondaryValues() override { return nullptr; }

    // IPlugTargetHost
    void hostOperation() override { }
    void valueChanged(Quillmark::IValue* value, Quillmark::int32 tag) override;

    // IValueEditHandler
    void beginEdit(Quillmark::IValue* value) override;
    void endEdit(Quillmark::IValue* value) override;

private:
    struct NamedValue {
        std::string name;
        Quillmark::IPtr<Quillmark::UValue> value;
        Quillmark::int32 id;
        // False for a value of another object (shareValue).
        bool own;
    };

    // The entry of id, or null.
    const NamedValue* entryOfId(Quillmark::int32 id) const;

    // The entry that holds value, or null.
    const NamedValue* entryOf(Quillmark::IValue* value) const;
    // Records what happened to the entry's value: "<what> <path>/<name>" and the parts of tail
    // after it; nothing without an entry or a record.
    void recordValue(std::string_view what, const NamedValue* entry, std::initializer_list<std::string_view> tail);

    std::string m_typeName;
    std::string m_identifier;
    // The parameters among the values, told when the object goes.
    std::vector<HostParameterValue*> m_parameters;
    std::u16string m_title;
    std::vector<NamedValue> m_values;
    std::vector<Quillmark::IPtr<Quillmark::FUnknown>> m_facets;
    ChangeListener m_listener;
};

} // namespace hostsim

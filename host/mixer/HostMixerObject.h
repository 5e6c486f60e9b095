#pragma once

#include "host/HostObject.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IPlugTargetHost.h"
#include "base/runtime/valueobjects/IValueEditHandler.h"

#include <functional>
#include <string>
#include <vector>

namespace Quillmark {
class UValue;
}

namespace hostsim {

// An object of the host's mixer as the modules see it: a host object whose host object
// children are its parts (channels, "Panner", "Inserts", effect slots) and whose values are
// framework value objects kept by name. The object is the plug target of its values: their
// committed changes and edit brackets land in the host's record ("value <path>/<name> =
// <text>", "edit begin <path>/<name>", "edit end <path>/<name>"), and every change tells the
// value's dependents at once through the host's update handler.
class HostMixerObject : public HostObject,
                        public Quillmark::TrackMixer::IMixerObject,
                        public Quillmark::IPlugTargetHost,
                        public Quillmark::IValueEditHandler {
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

    // Keeps value under name (one reference) and becomes its plug target; answers it.
    Quillmark::UValue& addValue(const std::string& name, Quillmark::OPtr<Quillmark::UValue> value);
    // The value of that name, or null.
    Quillmark::UValue* value(const std::string& name) const;
    // The text of the value of that name, as the record writes it; false for no such value.
    bool valueText(const std::string& name, std::string& text) const;
    // Keeps part as a child under its name.
    HostMixerObject& addPart(Quillmark::OPtr<HostMixerObject> part);
    // The first part of that name, or null.
    HostMixerObject* part(const std::string& name) const;
    void setChangeListener(ChangeListener listener) { m_listener = std::move(listener); }

    // IMixerObject
    const Quillmark::char8* getObjectName() override { return name().c_str(); }
    const Quillmark::char8* getTypeName() override { return m_typeName.c_str(); }
    Quillmark::int32 countChildren() override { return HostObject::countChildren(); }
    // Only mixer objects are answered; another child gives null.
    Quillmark::TrackMixer::IMixerObject* getChild(Quillmark::int32 index) override;
    Quillmark::IValue* findValue(const Quillmark::char8* name) override;
    const Quillmark::char8* getValueName(Quillmark::IValue* value) override;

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
    };

    // The entry that holds value, or null.
    const NamedValue* entryOf(Quillmark::IValue* value) const;
    // Records what happened to value: "<what> <path>/<name>".
    void recordValue(const std::string& what, Quillmark::IValue* value, const std::string& text);

    std::string m_typeName;
    std::vector<NamedValue> m_values;
    ChangeListener m_listener;
};

} // namespace hostsim

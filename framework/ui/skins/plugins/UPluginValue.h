#pragma once

#include "base/core/object/IPtr.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/skins/plugins/IPlugController.h"

namespace Quillmark {

class IPlugParameter;
class IPlugValue;

// A value that mirrors one value object of a plug-in controller: reads and changes go to
// the plug-in side (through its parameter face when it has one), and the value tells its
// dependents when the plug-in side reports a change. The reference count of a value that
// a UPluginController made is inert: it lives exactly as long as that controller. A copy is
// counted as usual, since no controller owns it.
class UPluginValue : public UValue {
    QM_CLASS(UPluginValue, UValue)
public:
    // The longest parameter text taken from the plug-in side, in characters.
    static constexpr int32 kMaxTextLength = 65536;

    // Takes a reference to value and registers with it: its own IPlugController face with
    // the value's IPlugValueControllers, else itself as a dependent through the update
    // handler.
    UPluginValue(IPlugValue* value, const char8* name);
    UPluginValue(const UPluginValue& other);
    UPluginValue& operator=(const UPluginValue&) = delete;
    // Undoes the registration and releases the value object.
    ~UPluginValue() override;

    uint32 addRef() override { return m_copy ? UValue::addRef() : 1; }
    uint32 release() override { return m_copy ? UValue::release() : 1; }
    // FUnknown and IDependent (the value itself) and IPlugController (its own face) only.
    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return new UPluginValue(*this); }

    const String& getName() const { return m_name; }
    IPlugValue* getPlugValue() const { return m_value; }

    // Constrained to the range; nothing happens when the plug-in side already holds value.
    void setValue(int32 value) override;
    int32 getValue() override;
    int32 getMin() override;
    int32 getMax() override;
    // Passed to the parameter face; nothing without one.
    void setMin(int32 minimum) override;
    void setMax(int32 maximum) override;
    void setNormalized(float position) override;
    using UValue::setNormalized;
    void setEnabled(bool enabled) override;
    // The plug-in side hears edit(1) and edit(0) through setEditing.
    bool isEditing() override;
    void setEditing(bool editing) override;
    void toText(String& text) override;
    // The plug-in side's value object changed.
    void update(FUnknown* changedUnknown, int32 message) override;

private:
    // The face through which the value object tells of its changes.
    class ControllerFace : public IPlugController {
    public:
        explicit ControllerFace(UPluginValue& owner)
            : m_owner(owner)
        {
        }
        tresult queryInterface(const FUID& iid, void** obj) override { return m_owner.queryInterface(iid, obj); }
        uint32 addRef() override { return 1; }
        uint32 release() override { return 1; }
        // The value object when name is the value's name.
        tresult getValue(const char8* name, IPlugValue** value) override;
        tresult update(IPlugValue* value) override;

    private:
        UPluginValue& m_owner;
    };

    void registerWithValue();
    void unregisterFromValue();
    // The parameter text, asked twice: first for the length, then into a buffer of that
    // size; false when the plug-in side gives none.
    bool parameterText(String& text);

    String m_name;
    IPtr<IPlugValue> m_value;
    // Not counted: the value object holds it.
    IPlugParameter* m_parameter = nullptr;
    ControllerFace m_controllerFace { *this };
    bool m_copy = false;
};

} // namespace Quillmark

#pragma once

#include "extension/settings/gpio/IKIV_GPIOByteValue.h"
#include "extension/settings/unit/SetupItemTyped.h"

// An item of a GPIO setting that holds one byte, reached through the setting's group
// interface (device, port or custom control). The group's settings that hold texts answer
// the same interface; the item keeps nothing when attached to one of those. Its range and
// default are the unit's own.
template<typename Group, Quillmark::int32 Maximum, Quillmark::int32 Default = 0>
class SetupItemGPIOByte : public SetupItemTyped<Group> {
public:
    using ByteValue = kiv_setup::IKIV_GPIOByteValue<Group>;

    void setValue(Quillmark::int32 value) override
    {
        if (ByteValue* typed = byteValue(); typed && SetupItem::fits<Quillmark::uint8>(value))
            typed->setValue(Quillmark::uint8(value));
    }
    Quillmark::int32 getValue() override
    {
        ByteValue* typed = byteValue();
        return typed ? typed->getValue() : 0;
    }
    Quillmark::int32 getMinValue() override { return 0; }
    Quillmark::int32 getMaxValue() override { return Maximum; }
    Quillmark::int32 getDefaultValue() override { return Default; }

protected:
    Quillmark::OPtr<Group> findTyped(kiv_setup::IKIV_SetupItem* hostItem) override
    {
        Quillmark::OPtr<Group> group = SetupItemTyped<Group>::findTyped(hostItem);
        if (!dynamic_cast<ByteValue*>(group.get()))
            return {};
        return group;
    }
    // The kept interface as the byte setting it was checked to be.
    ByteValue* byteValue() const { return static_cast<ByteValue*>(this->typed()); }
};

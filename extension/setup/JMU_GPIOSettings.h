#pragma once

#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/console/IKIV_Setup.h"
#include "extension/settings/gpio/IKIV_GPIOByteValue.h"
#include "extension/settings/gpio/IKIV_GPIOTextValue.h"

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"

#include <optional>
#include <string>

namespace JMU_HardwareSetup::GPIOSettings {

// The master unit's GPIO settings of the GPIO pages, each reached by its key through its
// group interface (IKIV_GPIODeviceItem, IKIV_GPIOPortItem, IKIV_GPIOCustomControlItem),
// found anew at every use. A missing setting reads as nothing and takes no write.

// The device models of "GPIODevice<d>Model" (0: none).
inline constexpr Quillmark::uint8 kBoxModel = 1;
inline constexpr Quillmark::uint8 kBoxGpi8Model = 2;

inline kiv_setup::IKIV_SetupItem* find(Quillmark::IHostServiceDirectory* directory, const Quillmark::String& key)
{
    return findSetupItem(kiv_setup::kMasterSection, directory, key.narrowText());
}

template<class Group>
std::optional<Quillmark::uint8> readByte(Quillmark::IHostServiceDirectory* directory, const Quillmark::String& key)
{
    Quillmark::OPtr<Group> group = Quillmark::adoptRef(Quillmark::queryInterfaceOf<Group>(find(directory, key)));
    if (!group)
        return std::nullopt;
    return static_cast<kiv_setup::IKIV_GPIOByteValue<Group>*>(group.get())->getValue();
}

// Answers whether the setting took the value (it refuses one outside its range).
template<class Group>
bool writeByte(Quillmark::IHostServiceDirectory* directory, const Quillmark::String& key, Quillmark::int32 value)
{
    Quillmark::OPtr<Group> group = Quillmark::adoptRef(Quillmark::queryInterfaceOf<Group>(find(directory, key)));
    if (!group || value < 0 || value > 0xFF)
        return false;
    return static_cast<kiv_setup::IKIV_GPIOByteValue<Group>*>(group.get())->setValue(Quillmark::uint8(value))
        == Quillmark::kResultOk;
}

template<class Group>
std::optional<std::u16string> readText(Quillmark::IHostServiceDirectory* directory, const Quillmark::String& key)
{
    Quillmark::OPtr<Group> group = Quillmark::adoptRef(Quillmark::queryInterfaceOf<Group>(find(directory, key)));
    if (!group)
        return std::nullopt;
    Quillmark::String text;
    static_cast<kiv_setup::IKIV_GPIOTextValue<Group>*>(group.get())->getValue(text);
    text.toWideString(Quillmark::kCodePageUtf8);
    return std::u16string(text.wideText());
}

template<class Group>
void writeText(Quillmark::IHostServiceDirectory* directory, const Quillmark::String& key, const std::u16string& text)
{
    Quillmark::OPtr<Group> group = Quillmark::adoptRef(Quillmark::queryInterfaceOf<Group>(find(directory, key)));
    if (group)
        static_cast<kiv_setup::IKIV_GPIOTextValue<Group>*>(group.get())->setValue(Quillmark::String(text.c_str()));
}

} // namespace JMU_HardwareSetup::GPIOSettings

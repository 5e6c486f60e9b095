#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/templates/TDictionary.h"
#include "base/objects/object/CmObject.h"
#include "extension/settings/unit/SetupItem.h"

#include <string>

namespace kiv_setup {
class IKIV_Setup;
}

class SetupDevice;

// A unit setup item that packs the values of its member items into one hexadecimal text
// under one path of the hardware-setup document, unpacks such a text from the unit into
// the members, and sends itself to the unit again whenever a member's console setting
// changes. It is attached to no console setting itself; through its CmObject part it
// receives the change messages of its members' settings.
class SetupItemGroup : public SetupItem, public Quillmark::CmObject {
    QM_CLASS(SetupItemGroup, CmObject)
public:
    // owner: the setup data of the unit, which outlives the group; may be null.
    explicit SetupItemGroup(SetupDevice* owner);
    ~SetupItemGroup() override;

    // One count for both faces; FObject is answered for the messenger's delivery.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    Quillmark::uint32 addRef() override { return SetupItem::addRef(); }
    Quillmark::uint32 release() override { return SetupItem::release(); }

    void setValue(Quillmark::int32) override { }
    Quillmark::int32 getValue() override { return 0; }
    Quillmark::int32 getMinValue() override { return 0; }
    Quillmark::int32 getMaxValue() override { return 0; }
    Quillmark::int32 getDefaultValue() override { return 0; }
    const Quillmark::char8* getName() override { return m_name.narrowText(); }
    const Quillmark::char8* getXmlPath() override { return m_path.isEmpty() ? nullptr : m_path.narrowText(); }

    // Attaches item to the console setting of the key in the section and keeps it as a
    // member under the setting's name, joining the setting's message group. Without a setup,
    // an item or such a setting, the item is dropped.
    void addItem(kiv_setup::IKIV_Setup* setup, const Quillmark::char8* section, const Quillmark::char8* key,
        Quillmark::OPtr<SetupItem> item);
    // A change of a member's setting sends the whole group to the unit again. Always 0.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    // The member of that name, or null.
    SetupItem* findMember(const Quillmark::char8* name);
    SetupDevice* owner() const { return m_owner; }

protected:
    void setNameAndPath(const Quillmark::char8* name, const Quillmark::char8* path);

    // The value of the hexadecimal field of digits characters at offset of text; false when
    // the field reaches beyond the text or holds other characters than hexadecimal digits.
    static bool readHexField(const Quillmark::String& text, Quillmark::int32 offset, Quillmark::int32 digits,
        Quillmark::int32& value);
    // The same, but 0 for a field that does not read.
    static Quillmark::int32 readHexFieldOrZero(const Quillmark::String& text, Quillmark::int32 offset,
        Quillmark::int32 digits);
    // Writes the low digits of value in lower-case hexadecimal over the field of digits
    // characters at offset of text, which holds it.
    static void writeHexField(std::string& text, Quillmark::int32 offset, Quillmark::int32 digits,
        Quillmark::int32 value);
    // text with "0" characters appended up to length.
    static Quillmark::String paddedText(const Quillmark::String& text, Quillmark::int32 length);

private:
    // Hands the group's path, packed value and unit to the owner's send.
    void sendToOwner();

    Quillmark::TDictionary<Quillmark::String, Quillmark::OPtr<SetupItem>> m_members;
    SetupDevice* m_owner;
    Quillmark::String m_name;
    Quillmark::String m_path;
};

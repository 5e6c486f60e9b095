#pragma once

#include "extension/settings/console/KIV_TypedSetupItem.h"

// A setting that holds one on/off byte, written as one integer attribute.
//
// A checked switch accepts only 0 and 1 and reads the low byte of the file's number, which
// its setter then checks. An unchecked one (a flag) stores any byte and reads 1 for any
// non-zero number. The change message carries the new value unless the switch is told
// otherwise.
template<typename Interface>
class KIV_SwitchSetupItem : public KIV_TypedSetupItem<Interface> {
public:
    struct Rules {
        const Quillmark::char8* name;
        const Quillmark::char8* attribute;
        Quillmark::uint8 defaultValue;
        bool checked;
        KIV_SetupItem::ChangeMessage message;
    };

    KIV_SwitchSetupItem(Quillmark::INewXmlHandler* owner, const Rules& rules)
        : KIV_TypedSetupItem<Interface>(owner)
        , m_value(rules.defaultValue)
        , m_rules(rules)
    {
        this->setName(rules.name);
    }

    Quillmark::uint8 getValue() override { return m_value; }
    Quillmark::tresult setValue(Quillmark::uint8 value) override
    {
        return this->applyValue(m_value, value, !m_rules.checked || value <= 1, m_rules.message);
    }

    bool writeXml(Quillmark::XmlStreamWriter& writer) override
    {
        this->writeIntegerElement(writer, m_rules.attribute, m_value);
        return true;
    }

    void readXmlAttributes(const Quillmark::char8** attributes) override
    {
        Quillmark::int64 number = KIV_SetupItem::readInteger(attributes, m_rules.attribute);
        setValue(m_rules.checked ? static_cast<Quillmark::uint8>(number) : Quillmark::uint8(number != 0));
    }

protected:
    Quillmark::uint8 defaultValue() const { return m_rules.defaultValue; }

private:
    Quillmark::uint8 m_value;
    const Rules m_rules;
};

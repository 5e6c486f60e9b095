#pragma once

#include "base/xml/writer/XmlStreamWriter.h"
#include "extension/settings/console/KIV_TypedSetupItem.h"

#include <array>
#include <cstddef>

// A setting of several bytes, each with its own attribute and default and each up to one
// maximum. The element holds the attributes in field order, and reading applies them in
// that order through the field setter, whatever their order in the file. Each change of a
// field is announced, with the field's new value when the setting says so.
template<typename Interface, std::size_t Count>
class KIV_FieldsSetupItem : public KIV_TypedSetupItem<Interface> {
public:
    struct Field {
        const Quillmark::char8* attribute;
        Quillmark::uint8 defaultValue;
    };
    using Fields = std::array<Field, Count>;

    KIV_FieldsSetupItem(Quillmark::INewXmlHandler* owner, const Quillmark::char8* name, const Fields& fields,
        Quillmark::uint8 maximum, KIV_SetupItem::ChangeMessage message = KIV_SetupItem::ChangeMessage::NameOnly)
        : KIV_TypedSetupItem<Interface>(owner)
        , m_fields(fields)
        , m_maximum(maximum)
        , m_message(message)
    {
        this->setName(name);
        for (std::size_t index = 0; index < Count; ++index)
            m_values[index] = fields[index].defaultValue;
    }

    bool writeXml(Quillmark::XmlStreamWriter& writer) override
    {
        writer.openStartTag(this->name());
        for (std::size_t index = 0; index < Count; ++index)
            writer.addAttributeInt64(m_fields[index].attribute, m_values[index]);
        writer.closeStartTag(1);
        return true;
    }

    void readXmlAttributes(const Quillmark::char8** attributes) override
    {
        for (std::size_t index = 0; index < Count; ++index)
            setField(index, static_cast<Quillmark::uint8>(KIV_SetupItem::readInteger(attributes, m_fields[index].attribute)));
    }

protected:
    Quillmark::uint8 field(std::size_t index) const { return m_values[index]; }
    Quillmark::uint8 defaultField(std::size_t index) const { return m_fields[index].defaultValue; }
    Quillmark::uint8 maximum() const { return m_maximum; }

    virtual Quillmark::tresult setField(std::size_t index, Quillmark::uint8 value)
    {
        return this->applyValue(m_values[index], value, value <= m_maximum, m_message);
    }

    std::array<Quillmark::uint8, Count> m_values {};

private:
    const Fields m_fields;
    const Quillmark::uint8 m_maximum;
    const KIV_SetupItem::ChangeMessage m_message;
};

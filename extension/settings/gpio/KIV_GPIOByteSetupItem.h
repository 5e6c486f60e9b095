#pragma once

#include "extension/settings/console/KIV_TypedSetupItem.h"

// A GPIO setting that holds one byte up to a maximum, written as one integer attribute and
// announced with its name only. A setting may accept fewer values and tell when its stored
// value is meaningful, often from other settings of the same port or control; getValue
// answers 0 while it is not. A change of those other settings leaves the stored value as it is, and
// the element always holds the stored value.
template<typename Interface>
class KIV_GPIOByteSetupItem : public KIV_TypedSetupItem<Interface> {
public:
    KIV_GPIOByteSetupItem(Quillmark::INewXmlHandler* owner, const Quillmark::char8* attribute,
        Quillmark::uint8 maximum, Quillmark::uint8 defaultValue = 0)
        : KIV_TypedSetupItem<Interface>(owner)
        , m_value(defaultValue)
        , m_maximum(maximum)
        , m_attribute(attribute)
    {
    }

    Quillmark::uint8 getValue() override { return isMeaningful() ? m_value : 0; }
    Quillmark::tresult setValue(Quillmark::uint8 value) override
    {
        return this->applyValue(m_value, value, accepts(value), KIV_SetupItem::ChangeMessage::NameOnly);
    }

    bool writeXml(Quillmark::XmlStreamWriter& writer) override
    {
        this->writeIntegerElement(writer, m_attribute, writtenValue());
        return true;
    }

    void readXmlAttributes(const Quillmark::char8** attributes) override
    {
        setValue(readValue(KIV_SetupItem::readInteger(attributes, m_attribute)));
    }

protected:
    virtual bool accepts(Quillmark::uint8 value) { return value <= m_maximum; }
    virtual bool isMeaningful() { return true; }
    // The stored value as the element holds it, and the value a number of the file gives.
    virtual Quillmark::uint8 writtenValue() { return m_value; }
    virtual Quillmark::uint8 readValue(Quillmark::int64 number) { return static_cast<Quillmark::uint8>(number); }

    Quillmark::uint8 storedValue() const { return m_value; }
    Quillmark::uint8 maximum() const { return m_maximum; }

private:
    Quillmark::uint8 m_value;
    const Quillmark::uint8 m_maximum;
    const Quillmark::char8* m_attribute;
};

#pragma once

#include "extension/settings/console/KIV_TypedSetupItem.h"

// A setting that holds one number within a fixed range, written as one integer attribute
// and announced with its new value. Interface is one of the range interfaces; its Value is
// the width a number read from the file is narrowed to.
template<typename Interface>
class KIV_RangeSetupItem : public KIV_TypedSetupItem<Interface> {
public:
    using Value = typename Interface::Value;

    struct Range {
        Value minimum;
        Value maximum;
        Value defaultValue;
    };

    // legacyAttribute: the attribute of an older file form, read when attribute is missing
    // or empty; a number above the default is lowered to the default there. Null when the
    // setting has none.
    KIV_RangeSetupItem(Quillmark::INewXmlHandler* owner, const Quillmark::char8* name,
        const Quillmark::char8* attribute, Range range, const Quillmark::char8* legacyAttribute = nullptr)
        : KIV_TypedSetupItem<Interface>(owner)
        , m_value(range.defaultValue)
        , m_range(range)
        , m_attribute(attribute)
        , m_legacyAttribute(legacyAttribute)
    {
        this->setName(name);
    }

    Value getValue() override { return m_value; }
    Quillmark::tresult setValue(Value value) override
    {
        return this->applyValue(m_value, value, value >= m_range.minimum && value <= m_range.maximum,
            KIV_SetupItem::ChangeMessage::WithValue);
    }
    Value getMinValue() override { return m_range.minimum; }
    Value getMaxValue() override { return m_range.maximum; }
    Value getDefaultValue() override { return m_range.defaultValue; }

    bool writeXml(Quillmark::XmlStreamWriter& writer) override
    {
        this->writeIntegerElement(writer, m_attribute, m_value);
        return true;
    }

    void readXmlAttributes(const Quillmark::char8** attributes) override
    {
        const Quillmark::char8* text = KIV_SetupItem::findAttribute(attributes, m_attribute);
        if (!m_legacyAttribute || (text && *text)) {
            setValue(static_cast<Value>(KIV_SetupItem::readInteger(attributes, m_attribute)));
            return;
        }
        auto legacy = static_cast<Value>(KIV_SetupItem::readInteger(attributes, m_legacyAttribute));
        setValue(legacy > m_range.defaultValue ? m_range.defaultValue : legacy);
    }

private:
    Value m_value;
    const Range m_range;
    const Quillmark::char8* m_attribute;
    const Quillmark::char8* m_legacyAttribute;
};

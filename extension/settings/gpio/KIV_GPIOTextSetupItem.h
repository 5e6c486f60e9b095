#pragma once

#include "base/xml/writer/XmlStreamWriter.h"
#include "extension/settings/console/KIV_TypedSetupItem.h"

// A GPIO setting that holds a text, any text, announced with its name only when it changes
// (compared in full, with case). The element holds it as one attribute in UTF-8: a text read
// from the file that is UTF-8 becomes UTF-16, so it is written back as it was read; other
// bytes stay 8-bit text in the ANSI code page.
template<typename Interface>
class KIV_GPIOTextSetupItem : public KIV_TypedSetupItem<Interface> {
public:
    KIV_GPIOTextSetupItem(Quillmark::INewXmlHandler* owner, const Quillmark::char8* name,
        const Quillmark::char8* attribute, const Quillmark::String& defaultText)
        : KIV_TypedSetupItem<Interface>(owner)
        , m_text(defaultText)
        , m_attribute(attribute)
    {
        this->setName(name);
    }

    void getValue(Quillmark::String& out) override { out.assign(m_text); }
    Quillmark::tresult setValue(const Quillmark::String& value) override
    {
        if (m_text.compare(value, Quillmark::ConstString::kCaseSensitive) == 0)
            return Quillmark::kResultOk;
        m_text.assign(value);
        this->postChange();
        return Quillmark::kResultOk;
    }

    bool writeXml(Quillmark::XmlStreamWriter& writer) override
    {
        writer.openStartTag(this->name());
        if (m_text.isWideString())
            writer.addAttributeWide(m_attribute, m_text.wideText());
        else
            writer.addAttribute(m_attribute, m_text.narrowText());
        writer.closeStartTag(1);
        return true;
    }

    void readXmlAttributes(const Quillmark::char8** attributes) override
    {
        Quillmark::String text;
        text.assignUtf8(KIV_SetupItem::findAttribute(attributes, m_attribute));
        setValue(text);
    }

private:
    Quillmark::String m_text;
    const Quillmark::char8* m_attribute;
};

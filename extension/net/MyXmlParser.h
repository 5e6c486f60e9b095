#pragma once

#include "base/xml/parser/FXmlTagParser.h"

#include <map>
#include <string>

// The reader of the settings file: keeps the texts of "WorkgroupID", "Nickname" and
// "DeviceID" under "TESSLY" (key 1) and "LUMBRA" (key 3), names compared with case.
// Texts are kept up to the length that is read of them, so memory stays bounded.
class MyXmlParser : public Quillmark::FXmlTagParser {
public:
    struct Texts {
        std::string workgroupId;
        std::string nickname;
        std::string deviceId;
    };
    // The longest text that a value is read from: the nickname's 128 digits.
    static constexpr size_t kMaxValueText = 128;

    explicit MyXmlParser(Quillmark::FStream* stream);

    bool startElement(const Quillmark::char8* name, Quillmark::CmArray& attributes, bool isEmpty,
        void* user) override;
    void text(const Quillmark::char8* text, Quillmark::int32 length, void* user) override;

    // Both keys, with empty texts where the file had none.
    const std::map<Quillmark::int32, Texts>& texts() const { return m_texts; }

private:
    enum class ValueElement { None,
        WorkgroupId,
        Nickname,
        DeviceId };

    std::string* openValueText();

    std::map<Quillmark::int32, Texts> m_texts;
    Quillmark::int32 m_currentKey { 1 };
    ValueElement m_valueElement { ValueElement::None };
    // The text run being read, delivered in pieces.
    std::string m_pending;
};

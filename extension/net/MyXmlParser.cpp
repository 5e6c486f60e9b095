#include "extension/net/MyXmlParser.h"

#include <algorithm>
#include <cstring>

using namespace Quillmark;

MyXmlParser::MyXmlParser(FStream* stream)
    : FXmlTagParser(stream, true)
{
    m_texts[1];
    m_texts[3];
}

bool MyXmlParser::startElement(const char8* name, CmArray&, bool, void*)
{
    m_valueElement = ValueElement::None;
    if (std::strcmp(name, "TESSLY") == 0)
        m_currentKey = 1;
    else if (std::strcmp(name, "LUMBRA") == 0)
        m_currentKey = 3;
    else if (std::strcmp(name, "WorkgroupID") == 0)
        m_valueElement = ValueElement::WorkgroupId;
    else if (std::strcmp(name, "Nickname") == 0)
        m_valueElement = ValueElement::Nickname;
    else if (std::strcmp(name, "DeviceID") == 0)
        m_valueElement = ValueElement::DeviceId;
    return true;
}

void MyXmlParser::text(const char8* text, int32 length, void*)
{
    if (length > 0) {
        size_t room = kMaxValueText - std::min(m_pending.size(), kMaxValueText);
        m_pending.append(text, std::min(size_t(length), room));
        return;
    }
    std::string* target = openValueText();
    if (target && !m_pending.empty())
        *target = m_pending;
    m_pending.clear();
}

std::string* MyXmlParser::openValueText()
{
    Texts& texts = m_texts[m_currentKey];
    switch (m_valueElement) {
    case ValueElement::WorkgroupId:
        return &texts.workgroupId;
    case ValueElement::Nickname:
        return &texts.nickname;
    case ValueElement::DeviceId:
        return &texts.deviceId;
    case ValueElement::None:
        break;
    }
    return nullptr;
}

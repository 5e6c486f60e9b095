#include "base/objects/text/CmTokens.h"

namespace Quillmark {

QM_REGISTER_CLASS(CmTokens, &CmObject::metaClassRecord);

namespace {

bool isSeparator(char16 c, const char16* separators)
{
    for (const char16* s = separators; *s; ++s) {
        if (*s == c)
            return true;
    }
    return false;
}

// Number of leading characters of text that all occur in separators.
int32 separatorSpan(const char16* text, const char16* separators)
{
    int32 n = 0;
    while (text[n] && isSeparator(text[n], separators))
        ++n;
    return n;
}

// Number of leading characters of text before its first separator (or its end).
int32 tokenSpan(const char16* text, const char16* separators)
{
    int32 n = 0;
    while (text[n] && !isSeparator(text[n], separators))
        ++n;
    return n;
}

} // namespace

CmTokens::CmTokens() = default;

CmTokens::CmTokens(const char16* text)
    : m_text(text)
{
}

CmTokens::CmTokens(const CmTokens& other)
    : CmObject()
    , m_text(other.m_text)
    , m_token(other.m_token)
    , m_lastDelimiter(other.m_lastDelimiter)
{
}

CmTokens& CmTokens::operator=(const CmTokens& other)
{
    if (this == &other)
        return *this;
    m_text.assign(other.m_text);
    m_token.assign(other.m_token);
    m_index = 0;
    m_lastDelimiter = other.m_lastDelimiter;
    return *this;
}

const char16* CmTokens::nextToken(const char16* separators)
{
    if (!separators)
        separators = u"";
    const char16* text = m_text.wideText();
    if (!text[m_index]) {
        m_token.assign(u"");
        m_lastDelimiter = 0;
        return m_token.wideText();
    }
    m_index += separatorSpan(text + m_index, separators);
    if (!text[m_index]) {
        m_token.assign(u"");
        return m_token.wideText();
    }
    int32 length = tokenSpan(text + m_index, separators);
    m_lastDelimiter = text[m_index + length];
    m_token.assign(text + m_index, length, false);
    m_index += length;
    return m_token.wideText();
}

bool CmTokens::isEqual(const CmObject* other) const
{
    if (!other || !other->isTypeOf("CmTokens", true))
        return CmObject::isEqual(other);
    return m_text.isEqual(&static_cast<const CmTokens*>(other)->m_text);
}

int32 CmTokens::compare(const CmObject* other) const
{
    if (!other || !other->isTypeOf("CmTokens", true))
        return CmObject::compare(other);
    return m_text.compare(&static_cast<const CmTokens*>(other)->m_text);
}

uint32 CmTokens::hash(uint32 tableSize) const
{
    return m_text.hash(tableSize);
}

CmObject* CmTokens::clone() const
{
    return new CmTokens(*this);
}

} // namespace Quillmark

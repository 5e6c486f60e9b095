#include "base/objects/text/CmRegularExpression.h"

#include "base/core/templates/BitSet.h"
#include "base/core/string/CharClasses.h"
#include "base/core/streams/FStreamer.h"
#include "base/core/object/LiteralCache.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/text/CmString.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/streams/StringStreamForm.h"

#include <cctype>
#include <cstring>

namespace Quillmark {

QM_REGISTER_CLASS(CmRegularExpression, &CmObject::metaClassRecord);

namespace {

struct SpecialChars {
    char16 any = LiteralCache::wideChar('*');
    char16 optional = LiteralCache::wideChar('?');
    char16 escape = LiteralCache::wideChar('\\');
};

const SpecialChars& specialChars()
{
    static const SpecialChars chars;
    return chars;
}

} // namespace

// Interprets the pattern against one text. Whether the pattern from index i matches the
// text from index j depends on (i, j) only, so a state once found not to match is
// remembered: every state is worked out at most once, which keeps patterns with many `*`
// from taking exponential time.
class CmRegularExpression::Matcher {
public:
    Matcher(const char16* pattern, int32 patternLength, const char16* text, int32 textLength,
        bool caseSensitive)
        : m_pattern(pattern)
        , m_patternLength(patternLength)
        , m_text(text)
        , m_textLength(textLength)
        , m_caseSensitive(caseSensitive)
        , m_failed(static_cast<uint32>((patternLength + 1) * (textLength + 1)))
    {
    }

    bool matchFrom(int32 i, int32 j)
    {
        int32 state = i * (m_textLength + 1) + j;
        if (m_failed.isSet(state))
            return false;
        if (interpret(i, j))
            return true;
        m_failed.set(state);
        return false;
    }

private:
    bool interpret(int32 i, int32 j)
    {
        const SpecialChars& special = specialChars();
        while (i < m_patternLength) {
            char16 c = m_pattern[i];
            if (c == special.optional)
                return matchOptional(i, j);
            if (c == special.any)
                return matchAny(i, j);
            // A lone escape at the end of the pattern stands for itself.
            if (c == special.escape && i + 1 < m_patternLength)
                ++i;
            if (j >= m_textLength || !sameChar(m_pattern[i], m_text[j]))
                return false;
            ++i;
            ++j;
        }
        return j == m_textLength;
    }

    // `?` at i: nothing, or the one character at j.
    bool matchOptional(int32 i, int32 j)
    {
        if (matchFrom(i + 1, j))
            return true;
        return j < m_textLength && matchFrom(i + 1, j + 1);
    }

    // `*` at i: the last pattern character takes any rest; otherwise it acts as a `?` at
    // each later text position, shortest run first, while a character remains.
    bool matchAny(int32 i, int32 j)
    {
        if (j >= m_textLength)
            return i == m_patternLength - 1;
        for (int32 k = j; k < m_textLength; ++k) {
            if (matchOptional(i, k))
                return true;
        }
        return false;
    }

    bool sameChar(char16 a, char16 b) const
    {
        if (m_caseSensitive)
            return a == b;
        return charToLower16(a) == charToLower16(b);
    }

    const char16* m_pattern;
    int32 m_patternLength;
    const char16* m_text;
    int32 m_textLength;
    bool m_caseSensitive;
    BitSet m_failed;
};

CmRegularExpression::CmRegularExpression(const char16* expression, bool caseSensitive)
    : m_expression(expression)
    , m_caseSensitive(caseSensitive)
{
    m_expression.toWideString();
}

bool CmRegularExpression::match(const char16* text) const
{
    static const char16 empty[] = { 0 };
    if (!text)
        text = empty;
    const char16* pattern = m_expression.wideText();
    if (m_expression.length() > 1 && !isWildcardPattern(pattern))
        return m_expression.compare(ConstString(text), m_caseSensitive ? 0 : 1) == 0;
    Matcher matcher(pattern, m_expression.length(), text, ConstString(text).length(),
        m_caseSensitive);
    return matcher.matchFrom(0, 0);
}

bool CmRegularExpression::isWildcardPattern(const char16* pattern)
{
    if (!pattern)
        return true;
    const SpecialChars& special = specialChars();
    for (int32 i = 1; pattern[i - 1] && pattern[i]; ++i) {
        if (pattern[i - 1] != special.any || pattern[i] != special.any)
            continue;
        if (i == 1 || pattern[i - 2] != special.escape)
            return false;
    }
    return true;
}

bool CmRegularExpression::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream || !readStringFromStreamer(m_expression, context))
        return false;
    m_expression.toWideString();
    bool caseSensitive = false;
    if (!stream->readBool(caseSensitive))
        return false;
    m_caseSensitive = caseSensitive;
    return true;
}

bool CmRegularExpression::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream || !CmString::writeStringToStream(m_expression, context))
        return false;
    return stream->writeBool(m_caseSensitive);
}

bool CmRegularExpression::storeAttributes(FAttributes& attributes)
{
    attributes.setWString("Expression", m_expression.wideText());
    attributes.setInt64("CaseSensitive", m_caseSensitive ? 1 : 0);
    return true;
}

bool CmRegularExpression::restoreAttributes(FAttributes& attributes)
{
    m_expression = String(attributes.getWString("Expression"));
    m_expression.toWideString();
    bool caseSensitive = false;
    if (attributes.getBool("CaseSensitive", caseSensitive))
        m_caseSensitive = caseSensitive;
    return true;
}

CmObject* CmRegularExpression::clone() const
{
    return new CmRegularExpression(m_expression.wideText(), m_caseSensitive);
}

int32 classifyExpressionChar(char8 c)
{
    if (std::isspace(static_cast<unsigned char>(c)))
        return 4;
    if (c == '(' || c == '[' || c == '{')
        return 2;
    if (c == ')' || c == ']' || c == '}')
        return 3;
    if (c && std::strchr("+-*/&|=<>!~", c))
        return 1;
    return 0;
}

} // namespace Quillmark

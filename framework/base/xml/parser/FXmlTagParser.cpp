/*
 * Reads markup from a byte stream as tokens and turns them into calls of a subclass's handlers.
 * parse runs parseTokens, which asks readToken for one token at a time; the token's text lies in
 * m_token until the next one overwrites it. A start tag reads its attributes as further tokens,
 * puts its name on m_openTags unless it is empty, and then calls the handler, which may call parse
 * again for the element's content. Bytes pass through one read buffer by way of peekChar, nextChar
 * and unreadChars, and an error in m_error ends the loop.
 */
#include "base/xml/parser/FXmlTagParser.h"

#include "base/core/runtime/Assert.h"
#include "base/core/string/CharClasses.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "base/xml/parser/XmlDecoding.h"
#include "base/xml/parser/XmlTagAttributes.h"

#include <cstring>
#include <utility>

namespace Quillmark {
namespace {

constexpr uint32 kReadBufferSize = 2048;
// A comment is delivered in pieces of this size; the last bytes read stay behind, since
// they may begin the closing "-->".
constexpr int32 kCommentPieceSize = 4094;
constexpr int32 kCommentTail = 3;
// "CDATA[" after "<![", "OCTYPE" after "<!D".
constexpr int32 kKeywordRest = 6;

bool isWhiteSpace(char8 c)
{
    return isMarkupBlank(c) || isMarkupLineBreak(c);
}

bool isNameStart(char8 c)
{
    return isCharAlpha8(c) || c == '_';
}

} // namespace

struct FXmlTagParser::AttributeLists {
    CmArray objects { 0, 10 };
    XmlTagAttributes views;
};

FXmlTagParser::FXmlTagParser(FStream* stream, bool bufferedReading, AttributeForm form)
    : m_stream(stream)
    , m_bufferSize(bufferedReading ? kReadBufferSize : 1)
    , m_buffer(std::make_unique<uint8[]>(m_bufferSize))
    , m_attributeForm(form)
{
    m_token[0] = 0;
}

// Defined here, where AttributeLists is complete: the header only declares it, and destroying
// m_attributeLists needs the whole type.
FXmlTagParser::~FXmlTagParser() = default;

bool FXmlTagParser::startElement(const char8*, CmArray&, bool, void*)
{
    return true;
}

bool FXmlTagParser::startTag(const char8*, const XmlTagAttributes&, bool, void*)
{
    return true;
}

bool FXmlTagParser::endElement(const char8*, void*)
{
    return true;
}

void FXmlTagParser::text(const char8*, int32, void*) { }

void FXmlTagParser::comment(const char8*, void*, bool) { }

void FXmlTagParser::setStream(FStream* stream)
{
    m_stream = stream;
    m_fill = 0;
    m_position = 0;
}

// Reading

bool FXmlTagParser::refill()
{
    m_position = 0;
    m_fill = 0;
    if (!m_stream)
        return false;
    int64 count = m_stream->readRaw(m_buffer.get(), m_bufferSize);
    m_fill = count > 0 ? uint32(count) : 0;
    return m_fill > 0;
}

// Returns 0 at the end of the data and also for a NUL byte, which stays unread, so a NUL in the
// stream reads as the end.
char8 FXmlTagParser::peekChar()
{
    if (m_position == m_fill && !refill())
        return 0;
    return static_cast<char8>(m_buffer[m_position]);
}

char8 FXmlTagParser::nextChar()
{
    char8 c = peekChar();
    if (!c)
        return 0;
    ++m_position;
    countLines(c);
    return c;
}

// Steps back within the buffer when it still holds the bytes, otherwise seeks the stream, because
// a refill overwrites what came before. After a peek that refilled, m_position is 0, so even one
// byte back takes a seek. Line counting is not rolled back, so callers put back only bytes that
// are no line breaks.
void FXmlTagParser::unreadChars(int64 count)
{
    if (count <= m_position) {
        m_position -= uint32(count);
        return;
    }
    int64 position = tell() - count;
    m_stream->seek(position, FStreamer::kSeekSet);
    m_fill = 0;
    m_position = 0;
}

int64 FXmlTagParser::tell() const
{
    if (!m_stream)
        return 0;
    // The stream stands at the end of the buffer: with 2048 bytes read and 100 of them consumed,
    // the next unread byte is at 2048 - 1948 = 100.
    return m_stream->tell() - (m_fill - m_position);
}

void FXmlTagParser::syncStream()
{
    if (!m_stream)
        return;
    m_stream->seek(tell(), FStreamer::kSeekSet);
    m_fill = 0;
    m_position = 0;
}

// A CR LF or LF CR pair is one break: the first byte counts and is kept in m_pendingBreak, and the
// other kind completes it. For CR LF LF the line goes up by 1, 0 and 1; two equal bytes are two
// breaks.
void FXmlTagParser::countLines(char8 c)
{
    if (!isMarkupLineBreak(c)) {
        m_pendingBreak = 0;
        return;
    }
    if (m_pendingBreak && m_pendingBreak != c) {
        m_pendingBreak = 0;
        return;
    }
    ++m_line;
    m_pendingBreak = c;
}

void FXmlTagParser::readLineBreak(char8 c)
{
    char8 next = peekChar();
    if (isMarkupLineBreak(next) && next != c)
        nextChar();
}

bool FXmlTagParser::appendToken(char8 c)
{
    if (m_tokenLength >= kTokenSize)
        return false;
    m_token[m_tokenLength++] = c;
    m_token[m_tokenLength] = 0;
    return true;
}

// Line breaks stop the run so that they are consumed through nextChar, which counts them. The copy
// is cut to the room left in m_token, and false means that bytes were left over; a run that fills
// the token exactly still returns true. An empty run leaves m_pendingBreak alone, so a CR LF pair
// split between two buffers remains one break.
template<typename Stops>
bool FXmlTagParser::appendRun(Stops stops)
{
    const uint8* bytes = m_buffer.get();
    uint32 end = m_position;
    while (end < m_fill) {
        char8 c = static_cast<char8>(bytes[end]);
        if (!c || isMarkupLineBreak(c) || stops(c))
            break;
        ++end;
    }
    uint32 length = end - m_position;
    if (length == 0)
        return true;
    auto room = uint32(kTokenSize - m_tokenLength);
    bool fits = length <= room;
    if (!fits)
        length = room;
    std::memcpy(m_token + m_tokenLength, bytes + m_position, length);
    m_tokenLength += int32(length);
    m_token[m_tokenLength] = 0;
    m_position += length;
    // What countLines does for a byte that is no line break.
    m_pendingBreak = 0;
    return fits;
}

void FXmlTagParser::skipBlanks()
{
    while (isMarkupBlank(peekChar())) {
        const uint8* bytes = m_buffer.get();
        uint32 end = m_position;
        while (end < m_fill && isMarkupBlank(static_cast<char8>(bytes[end])))
            ++end;
        m_position = end;
        // What countLines does for a byte that is no line break.
        m_pendingBreak = 0;
    }
}

// Tokens

FXmlTagParser::Token FXmlTagParser::readToken(bool inTag)
{
    m_tokenLength = 0;
    m_token[0] = 0;
    char8 c = nextChar();
    if (!c)
        return Token::EndOfData;
    if (isMarkupLineBreak(c)) {
        readLineBreak(c);
        return Token::LineBreak;
    }
    if (isMarkupBlank(c) && !(m_options & kKeepWhiteSpace)) {
        skipBlanks();
        return Token::WhiteSpace;
    }
    return inTag ? readInsideTag(c) : readOutsideTag(c);
}

FXmlTagParser::Token FXmlTagParser::readOutsideTag(char8 c)
{
    if (c == '<') {
        // Token::Text means that only the '<' was consumed and that it begins no markup, as in "<
        // 2", so it becomes the first character of a text.
        Token markup = readMarkup();
        if (markup != Token::Text)
            return markup;
    }
    return readText(c);
}

bool FXmlTagParser::beginsMarkup(char8 c) const
{
    return c == '!' || c == '/' || c == '?' || isNameStart(c);
}

FXmlTagParser::Token FXmlTagParser::readMarkup()
{
    char8 c = peekChar();
    if (c == '/') {
        nextChar();
        return readEndTag();
    }
    if (c == '?') {
        nextChar();
        return readTagName(Token::ProcessingInstruction);
    }
    if (isNameStart(c))
        return readTagName(Token::StartTag);
    if (c != '!')
        return Token::Text;
    nextChar();
    c = nextChar();
    Token kind = Token::Malformed;
    int32 rest = 0;
    if (c == '-') {
        kind = Token::Comment;
        rest = 1;
    } else if (c == '[') {
        kind = Token::CData;
        rest = kKeywordRest;
    } else if (c == 'D' || c == 'd') {
        kind = Token::DocType;
        rest = kKeywordRest;
    }
    if (!c)
        return Token::Truncated;
    // The rest of the keyword is consumed without being compared: one character after "<!-", six
    // after "<![" or "<!D". For other characters rest is 0 and the token is Malformed.
    for (int32 i = 0; i < rest; ++i) {
        if (!nextChar())
            return Token::Truncated;
    }
    return kind;
}

FXmlTagParser::Token FXmlTagParser::readTagName(Token kind)
{
    auto endsName = [kind](char8 c) {
        return isWhiteSpace(c) || c == '/' || c == '>' || (kind == Token::ProcessingInstruction && c == '?');
    };
    // appendRun stops at the end of the buffer as well as at a stop character. The peek refills
    // the buffer and tells the two apart: a name byte is added and the loop goes on, while a stop
    // character stays unread for readAttributes.
    for (;;) {
        if (!appendRun(endsName))
            return Token::Malformed;
        char8 c = peekChar();
        if (!c)
            return Token::Truncated;
        if (isWhiteSpace(c) || c == '/' || c == '>' || (kind == Token::ProcessingInstruction && c == '?'))
            return kind;
        if (!appendToken(c))
            return Token::Malformed;
        nextChar();
    }
}

FXmlTagParser::Token FXmlTagParser::readEndTag()
{
    for (;;) {
        char8 c = nextChar();
        if (!c)
            return Token::Truncated;
        if (c == '>')
            return Token::EndTag;
        if (isWhiteSpace(c) || !appendToken(c))
            return Token::Malformed;
    }
}

// Looks ahead and puts back what it matched. matched counts the '/' and the name characters, so
// name[matched - 1] is the next one wanted: for an open "ab" and "/ab>" it goes 1, 2, 3, where
// name[2] is the closing zero. With no element open, whatever begins markup ends the text.
bool FXmlTagParser::atInnermostEndTag()
{
    if (m_openTags.empty())
        return beginsMarkup(peekChar());
    const char8* name = m_openTags.back().c_str();
    int64 matched = 0;
    if (peekChar() == '/') {
        nextChar();
        ++matched;
        for (; name[matched - 1] && peekChar() == name[matched - 1]; ++matched)
            nextChar();
    }
    bool isEndTag = matched > 0 && !name[matched - 1];
    unreadChars(matched);
    return isEndTag;
}

// Inside an element a '<' stops this loop only when the innermost end tag follows; other markup is
// kept as text, so "a<i>b" within an open p is one run. A full token stops it too, and handleText
// then reads on.
FXmlTagParser::Token FXmlTagParser::readText(char8 c)
{
    appendToken(c);
    while (m_tokenLength < kTokenSize) {
        appendRun([](char8 c) { return c == '<'; });
        if (m_tokenLength == kTokenSize)
            break;
        c = peekChar();
        if (!c)
            break;
        if (c == '<') {
            nextChar();
            if (atInnermostEndTag()) {
                unreadChars(1);
                break;
            }
            appendToken(c);
            continue;
        }
        nextChar();
        appendToken(c);
    }
    return Token::Text;
}

FXmlTagParser::Token FXmlTagParser::readInsideTag(char8 c)
{
    if ((c == '/' || c == '?') && peekChar() == '>') {
        nextChar();
        return c == '/' ? Token::EmptyTagEnd : Token::ProcessingInstructionEnd;
    }
    if (c == '>')
        return Token::TagEnd;
    return readAttributeToken(c);
}

// Scans ahead in the buffer and moves m_position only on success, so after a refusal
// readAttributeToken starts from the same place. Line breaks are refused because this path does
// not call countLines, and backslash escapes because it ends the value at the first matching
// quote. For id="7" with c = 'i', the '=' lies 1 byte past m_position, so m_equalsAt is 2,
// m_valueAt 4 and m_tokenLength 6.
bool FXmlTagParser::readAttributeInBuffer(char8 c)
{
    if ((m_options & kBackslashEscapes) || c == '=' || c == '>' || c == '<')
        return false;
    const uint8* bytes = m_buffer.get();
    uint32 at = m_position;
    for (; at < m_fill; ++at) {
        auto b = static_cast<char8>(bytes[at]);
        if (b == '=' || b == '>' || b == '<' || !b || isMarkupLineBreak(b))
            break;
    }
    if (at + 1 >= m_fill || bytes[at] != '=')
        return false;
    uint32 equals = at;
    auto quote = static_cast<char8>(bytes[equals + 1]);
    if (quote != '"' && quote != '\'')
        return false;
    for (at = equals + 2; at < m_fill; ++at) {
        auto b = static_cast<char8>(bytes[at]);
        if (b == quote || !b || isMarkupLineBreak(b))
            break;
    }
    if (at >= m_fill || bytes[at] != uint8(quote))
        return false;
    uint32 rest = at + 1 - m_position;
    if (1 + rest > uint32(kTokenSize))
        return false;
    m_token[0] = c;
    std::memcpy(m_token + 1, bytes + m_position, rest);
    m_tokenLength = int32(1 + rest);
    m_token[m_tokenLength] = 0;
    m_equalsAt = int32(1 + equals - m_position);
    m_valueAt = m_equalsAt + 2;
    m_position = at + 1;
    // What countLines does for bytes that are no line breaks.
    m_pendingBreak = 0;
    return true;
}

FXmlTagParser::Token FXmlTagParser::readAttributeToken(char8 c)
{
    if (readAttributeInBuffer(c))
        return Token::Attribute;
    // The name, up to "=".
    auto endsName = [](char8 c) { return c == '=' || c == '>' || c == '<'; };
    for (; c != '='; c = nextChar()) {
        if (!c)
            return Token::Truncated;
        if (c == '>' || c == '<' || !appendToken(c))
            return Token::Malformed;
        if (!appendRun(endsName))
            return Token::Malformed;
    }
    m_equalsAt = m_tokenLength;
    appendToken(c);
    // White space, then the opening quote.
    do {
        c = nextChar();
        if (!c)
            return Token::Truncated;
        if (!appendToken(c))
            return Token::Malformed;
    } while (isWhiteSpace(c));
    if (c != '"' && c != '\'')
        return Token::Malformed;
    // The value, up to the same quote.
    m_valueAt = m_tokenLength;
    char8 quote = c;
    char8 previous = 0;
    for (;;) {
        int32 before = m_tokenLength;
        if (!appendRun([quote](char8 c) { return c == quote; }))
            return Token::Malformed;
        // The run did not pass through c, so the byte before a possible quote is picked up from
        // the token; the escape test below needs it.
        if (m_tokenLength > before)
            previous = m_token[m_tokenLength - 1];
        c = nextChar();
        if (!c)
            return Token::Truncated;
        if (!appendToken(c))
            return Token::Malformed;
        bool escaped = (m_options & kBackslashEscapes) && previous == '\\';
        if (c == quote && !escaped)
            return Token::Attribute;
        previous = c;
    }
}

// Parsing

bool FXmlTagParser::parse(void* user)
{
    // A subclass may parse an element at a time from inside startElement.
    void* outerUser = std::exchange(m_user, user);
    bool result = parseTokens();
    m_user = outerUser;
    return result;
}

// Acts at stream position 0 only, so a nested parse leaves the content alone. A partial mark such
// as EF BB 41 is put back whole and read as ordinary data.
void FXmlTagParser::skipByteOrderMark()
{
    if (tell() != 0 || static_cast<uint8>(peekChar()) != 0xEF)
        return;
    nextChar();
    int64 matched = 1;
    for (uint8 expected : { 0xBB, 0xBF }) {
        if (static_cast<uint8>(peekChar()) != expected) {
            unreadChars(matched);
            return;
        }
        nextChar();
        ++matched;
    }
}

bool FXmlTagParser::parseTokens()
{
    m_error = kNoError;
    skipByteOrderMark();
    // Tells a nested call when its element closes. Called from startElement with two names open,
    // startDepth is 2; a child goes to 3 and back to 2, and the element's own end tag leaves 1,
    // where 1 + 1 == 2 returns. An outermost call starts at 0, which the sum never equals.
    std::size_t startDepth = m_openTags.size();
    while (m_error == kNoError && !m_stopped) {
        switch (readToken(false)) {
        case Token::EndOfData:
            // Elements still open: the file was cut short.
            if (!m_openTags.empty())
                m_error = kUnexpectedEnd;
            return m_error == kNoError;
        case Token::StartTag:
            handleStartTag();
            break;
        case Token::EndTag:
            handleEndTag();
            if (m_error != kNoError)
                break;
            if ((m_options & kStopAtRootEnd) && m_openTags.empty())
                return true;
            if (m_openTags.size() + 1 == startDepth)
                return true;
            break;
        case Token::Text:
            handleText();
            break;
        case Token::LineBreak:
        case Token::WhiteSpace:
            break;
        case Token::ProcessingInstruction:
            handleProcessingInstruction();
            break;
        case Token::Comment:
            readComment(m_options & kDeliverComments);
            break;
        case Token::CData:
            skipCData();
            break;
        case Token::DocType:
            skipDoctype();
            break;
        case Token::Truncated:
            m_error = kUnexpectedEnd;
            break;
        default:
            m_error = kMalformed;
            break;
        }
    }
    return m_error == kNoError;
}

// The old mode is restored rather than cleared, so a skip inside a skip does not switch the
// handlers back on too early.
bool FXmlTagParser::skipElement()
{
    bool skipMode = m_skipMode;
    m_skipMode = true;
    bool result = parse(m_user);
    m_skipMode = skipMode;
    return result;
}

void FXmlTagParser::handleEndTag()
{
    if (m_openTags.empty()) {
        m_error = kMalformed;
        return;
    }
    std::string name = std::move(m_openTags.back());
    m_openTags.pop_back();
    if (std::strncmp(m_token, name.c_str(), name.size()) != 0) {
        m_error = kMalformed;
        return;
    }
    if (!m_skipMode && !endElement(name.c_str(), m_user))
        m_error = kUnexpectedTag;
}

void FXmlTagParser::handleStartTag()
{
    // Copied now, since the attribute tokens read next overwrite m_token.
    std::string name(m_token, size_t(m_tokenLength));
    AttributeLists& lists = beginAttributeLists();
    Token end = readAttributes(lists, m_attributeForm);
    if (m_error == kNoError && end != Token::EmptyTagEnd && end != Token::TagEnd)
        m_error = kMalformed;
    bool isEmpty = end == Token::EmptyTagEnd;
    // Subclasses read nested elements by parsing again from startElement, so the nesting
    // depth is the depth of the call stack.
    if (m_error == kNoError && !isEmpty && m_openTags.size() >= size_t(kMaxDepth))
        m_error = kMalformed;
    if (m_error == kNoError) {
        // The push comes before the handler, because a nested parse takes its depth from
        // m_openTags. An empty tag is not pushed: a handler that called parse or skipElement for
        // one would read on into the enclosing element's content, so it has to look at isEmpty
        // first.
        if (!isEmpty)
            m_openTags.push_back(name);
        // An error set by the handler or a nested parse is kept; kUnexpectedTag is used only when
        // there is none.
        if (!deliverStartTag(name.c_str(), lists, isEmpty) && m_error == kNoError)
            m_error = kUnexpectedTag;
    }
    endAttributeLists(lists);
}

bool FXmlTagParser::deliverStartTag(const char8* name, AttributeLists& lists, bool isEmpty)
{
    if (m_attributeForm == AttributeForm::kViews)
        return startTag(name, lists.views, isEmpty, m_user);
    return startElement(name, lists.objects, isEmpty, m_user);
}

// m_attributeLevel counts the start tags in progress and indexes the next list. A tag handled
// while another is in startElement gets list 1, and its later siblings reuse it. The lists are
// held by pointer, so a reference given out stays valid when the vector grows.
FXmlTagParser::AttributeLists& FXmlTagParser::beginAttributeLists()
{
    if (m_attributeLevel == int32(m_attributeLists.size()))
        m_attributeLists.push_back(std::make_unique<AttributeLists>());
    return *m_attributeLists[size_t(m_attributeLevel++)];
}

// Must run once for each beginAttributeLists, innermost first, also after an error. In the object
// form the attributes return to the pool here and later tags overwrite them, so a handler must
// copy what it wants to keep.
void FXmlTagParser::endAttributeLists(AttributeLists& lists)
{
    QM_ASSERT(m_attributeLevel > 0 && &lists == m_attributeLists[size_t(m_attributeLevel - 1)].get());
    if (m_attributeForm == AttributeForm::kViews)
        lists.views.clear();
    else
        recycleAttributes(lists.objects);
    --m_attributeLevel;
}

FXmlTagParser::Token FXmlTagParser::readAttributes(AttributeLists& lists, AttributeForm form)
{
    for (;;) {
        Token token = readToken(true);
        switch (token) {
        case Token::Attribute:
            if (!(form == AttributeForm::kViews ? parseAttribute(lists.views) : parseAttribute(lists.objects))) {
                m_error = kMalformed;
                return token;
            }
            break;
        case Token::WhiteSpace:
        case Token::LineBreak:
            break;
        case Token::EndOfData:
        case Token::Truncated:
            m_error = kUnexpectedEnd;
            return token;
        case Token::Malformed:
            m_error = kMalformed;
            return token;
        default:
            return token;
        }
    }
}

// The token as readAttributeToken read it: the name, which may be followed by white space
// only, the "=" at m_equalsAt, white space and the opening quote, the value from m_valueAt
// and the closing quote.
inline bool FXmlTagParser::readAttributeParts(std::string_view& name, std::string_view& value, bool& highChar)
{
    const char8* equals = m_token + m_equalsAt;
    const char8* nameEnd = m_token;
    while (nameEnd < equals && !isWhiteSpace(*nameEnd))
        ++nameEnd;
    auto nameLength = int32(nameEnd - m_token);
    if (nameLength == 0 || nameLength > kMaxNameLength)
        return false;
    for (const char8* p = nameEnd; p < equals; ++p) {
        if (!isWhiteSpace(*p))
            return false;
    }
    // The closing quote is the token's last byte, hence the - 1: id="7" gives 6 - 1 - 4 = 1. The
    // limit applies to the value before its entities are decoded, and the zero written below
    // replaces that quote.
    int32 valueLength = m_tokenLength - 1 - m_valueAt;
    if (valueLength > kMaxValueLength)
        return false;

    // The token is read afresh for the next attribute, so the value is decoded in place.
    char8* valueText = m_token + m_valueAt;
    valueText[valueLength] = 0;
    highChar = false;
    valueLength = decodeEntities(valueText, highChar, m_options & kMacRomanEntities);
    name = std::string_view(m_token, size_t(nameLength));
    value = std::string_view(valueText, size_t(valueLength));
    return true;
}

bool FXmlTagParser::parseAttribute(CmArray& attributes)
{
    std::string_view nameText;
    std::string_view valueText;
    bool highChar = false;
    if (!readAttributeParts(nameText, valueText, highChar))
        return false;
    // A recycled attribute usually held the same name at the same place in the last tag.
    FXmlAttribute* attribute = takeAttribute();
    String& name = attribute->name;
    auto nameLength = int32(nameText.size());
    if (name.isWideString() || name.length() != nameLength || std::memcmp(name.narrowText(), nameText.data(), nameText.size()) != 0)
        name.assign(nameText.data(), nameLength, false);
    attribute->value.assign(valueText.data(), int32(valueText.size()), false);
    if ((m_options & kWideDecodedValues) && highChar)
        attribute->value.toWideString(kCodePageAnsi);
    return attributes.add(attribute);
}

bool FXmlTagParser::parseAttribute(XmlTagAttributes& attributes)
{
    std::string_view name;
    std::string_view value;
    bool highChar = false;
    if (!readAttributeParts(name, value, highChar))
        return false;
    // Both lie in the token, the value terminated: one copy takes them.
    attributes.addSpan(name, value, highChar);
    return true;
}

FXmlAttribute* FXmlTagParser::takeAttribute()
{
    if (m_attributePool.empty())
        return new FXmlAttribute;
    FXmlAttribute* attribute = m_attributePool.back().take();
    m_attributePool.pop_back();
    return attribute;
}

// The list does not own its attributes: each carries the reference that takeAttribute
// handed out, which the pool takes over. The first attribute goes back last, so that the
// next tag takes each attribute back for the same place, where its buffers likely fit.
void FXmlTagParser::recycleAttributes(CmArray& attributes)
{
    for (int32 i = attributes.count() - 1; i >= 0; --i)
        m_attributePool.push_back(adoptRef(static_cast<FXmlAttribute*>(attributes.at(i))));
    attributes.removeAll();
}

// The first piece is what readText left in m_token. The loop goes on from there, delivering the
// token whenever it is full, until a '<' that begins markup, which is put back for readToken. Data
// that ends before such a '<' is kUnexpectedEnd, even with no element open. In skip mode the text
// is consumed all the same.
void FXmlTagParser::handleText()
{
    if (!m_skipMode)
        text(m_token, m_tokenLength, m_user);
    m_tokenLength = 0;
    for (;;) {
        appendRun([](char8 c) { return c == '<'; });
        if (m_tokenLength < kTokenSize) {
            char8 c = nextChar();
            if (!c) {
                m_error = kUnexpectedEnd;
                return;
            }
            if (c == '<' && beginsMarkup(peekChar())) {
                unreadChars(1);
                break;
            }
            m_token[m_tokenLength++] = c;
        }
        if (m_tokenLength == kTokenSize) {
            if (!m_skipMode)
                text(m_token, m_tokenLength, m_user);
            m_tokenLength = 0;
        }
    }
    if (m_skipMode)
        return;
    if (m_tokenLength > 0)
        text(m_token, m_tokenLength, m_user);
    text(m_token, 0, m_user);
}

void FXmlTagParser::handleProcessingInstruction()
{
    AttributeLists lists;
    const XmlTagAttributes& attributes = lists.views;
    Token end = readAttributes(lists, AttributeForm::kViews);
    if (m_error == kNoError && end != Token::ProcessingInstructionEnd)
        m_error = kMalformed;
    for (int32 i = 0; m_error == kNoError && i < attributes.count(); ++i) {
        if (attributes.name(i) == "encoding" && std::string_view(attributes.value(i), size_t(attributes.valueLength(i))) == "utf-8")
            m_codePage = kCodePageUtf8;
    }
}

// Copies into a buffer of its own to add the closing zero: after a full piece, that zero would
// otherwise fall on the first of the held-back bytes in m_token.
void FXmlTagParser::deliverComment(const char8* text, int32 length, bool last)
{
    char8 piece[kCommentPieceSize + kCommentTail + 1];
    std::memcpy(piece, text, size_t(length));
    piece[length] = 0;
    comment(piece, m_user, last);
}

// Up to the "-->" that closes the comment; each "<!--" inside opens a nested one, unless
// kFlatComments lets it end the comment delivered so far.
void FXmlTagParser::readComment(bool deliver)
{
    bool flat = deliver && (m_options & kFlatComments);
    int32 level = 1;
    int32 length = 0;
    // The last three characters, oldest first. It starts empty, so the dashes of the opening
    // "<!--" cannot serve as those of the closing "-->".
    char8 history[3] = {};
    for (;;) {
        char8 c = nextChar();
        if (!c) {
            m_error = kUnexpectedEnd;
            return;
        }
        bool closes = c == '>' && history[1] == '-' && history[2] == '-';
        bool opens = c == '-' && history[0] == '<' && history[1] == '!' && history[2] == '-';
        if (closes && level == 1) {
            // The '>' is not stored yet, so only the two dashes are taken off; below, "<!-" takes
            // off three. The tail kept back from each piece ensures that those bytes are still in
            // m_token.
            if (deliver)
                deliverComment(m_token, length - 2, true);
            return;
        }
        if (opens && flat) {
            deliverComment(m_token, length - 3, true);
            length = 0;
            std::memset(history, 0, sizeof(history));
            continue;
        }
        // In "a <!-- b --> c -->" the level goes 1, 2, 1, and the last "-->" ends the comment.
        // Clearing history keeps the characters of one mark from counting towards the next.
        level += opens ? 1 : closes ? -1
                                    : 0;
        if (opens || closes) {
            std::memset(history, 0, sizeof(history));
        } else {
            history[0] = history[1];
            history[1] = history[2];
            history[2] = c;
        }
        if (!deliver)
            continue;
        m_token[length++] = c;
        // 4094 + 3 = 4097 bytes is all of m_token. The first 4094 are delivered and the last three
        // move to the front, in case they begin a mark that the next character completes.
        if (length == kCommentPieceSize + kCommentTail) {
            deliverComment(m_token, kCommentPieceSize, false);
            std::memmove(m_token, m_token + kCommentPieceSize, kCommentTail);
            length = kCommentTail;
        }
    }
}

// The two characters before c move along one at a time, so "]]]>" is recognised as an end too.
void FXmlTagParser::skipCData()
{
    char8 previous[2] = {};
    for (;;) {
        char8 c = nextChar();
        if (!c) {
            m_error = kUnexpectedEnd;
            return;
        }
        if (c == '>' && previous[0] == ']' && previous[1] == ']')
            return;
        previous[0] = previous[1];
        previous[1] = c;
    }
}

// A '>' ends the document type only outside double quotes and square brackets: in a [<!ENTITY b
// "c">]> the first '>' comes while brackets is 1 and the second when it is 0. Brackets inside
// quotes are not counted.
void FXmlTagParser::skipDoctype()
{
    bool quoted = false;
    int32 brackets = 0;
    for (;;) {
        char8 c = nextChar();
        if (!c) {
            m_error = kUnexpectedEnd;
            return;
        }
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '[')
            ++brackets;
        else if (!quoted && c == ']' && brackets > 0)
            --brackets;
        else if (!quoted && brackets == 0 && c == '>')
            return;
    }
}

String FXmlTagParser::getErrorText() const
{
    switch (m_error) {
    case kMalformed:
        return String(u"Xml data malformed!");
    case kUnexpectedTag:
        return String(u"Unexpected tag or invalid attributes!");
    case kUnexpectedEnd:
        return String(u"Unexpected end of file!");
    case kMissingAttributes:
        return String(u"Not enough actual attributes in tag!");
    case kWrongTag:
        return String(u"Unexpected Tag!");
    default:
        return String(u"");
    }
}

void FXmlTagParser::appendErrorLine(String& text) const
{
    String line;
    line.printf("Line %d", m_line + 1);
    text.append(line);
}

} // namespace Quillmark

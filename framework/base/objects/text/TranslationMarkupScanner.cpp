/*
 * Walks the bytes of a translation file from front to back and turns its elements into languages
 * and translations for the sink. run starts readContent, which loops over the content of one level
 * and, through readElement, handleTag and readInside, calls itself for the inside of a child. The
 * handlers keep the context in members: the open section, the language code and the string key,
 * where code and key point into the token buffers of levels still being read. A failure travels up
 * as false through the levels, and fail leaves the message that buildErrorText joins with an
 * excerpt.
 */
#include "base/objects/text/TranslationMarkupScanner.h"

#include "base/core/object/Types.h"
#include "base/core/runtime/Alert.h"
#include "base/core/string/CodePage.h"
#include "base/objects/text/ITranslationSink.h"

#include <algorithm>
#include <cstring>

namespace Quillmark {

namespace {

// The translations into Japanese are in this code page and take no escapes.
constexpr char8 kJapanese[] = "jp";
constexpr uint32 kCodePageJapanese = 932;
constexpr uint32 kCodePageWestern = 1252;
constexpr char8 kMarker[] = "  <====== HERE ======  ";
// The excerpt of an error: at least two earlier lines or 30 bytes before the position, never
// 300 bytes or more, and at most 200 bytes after it.
constexpr int32 kExcerptEarlierLines = 2;
constexpr int32 kExcerptLeastBefore = 30;
constexpr int32 kExcerptMostBefore = 300;
constexpr int32 kExcerptMostAfter = 200;

bool isBlank(char8 c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isLineBreak(char8 c)
{
    return c == '\n' || c == '\r';
}

// Digits may start a name here, which XML itself forbids. The cast matters where char8 is signed:
// a byte such as 0xE4 would then be negative and miss the test against 0x80.
bool startsName(char8 c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || c == '_'
        || c == ':' || byte >= 0x80;
}

bool continuesName(char8 c)
{
    return startsName(c) || c == '.' || c == '-';
}

// A null code counts as not Japanese, and "JP" is taken like "jp".
bool isJapanese(const char8* code)
{
    return code && ConstString(code).compare(ConstString(kJapanese), ConstString::kIgnoreCase) == 0;
}

bool is(const char8* name, const char8* expected)
{
    return std::strcmp(name, expected) == 0;
}

} // namespace

// Null data gets size 0, so the bounds tests in current, at and atEnd also cover the null pointer.
TranslationMarkupScanner::TranslationMarkupScanner(ITranslationSink* sink, const char8* data, int32 size,
    bool registerLanguages)
    : m_sink(sink)
    , m_data(data)
    , m_size(data ? std::max(size, 0) : 0)
    , m_registerLanguages(registerLanguages)
{
}

// A scanner serves one run: the message and line are reset here, but m_position, the counts and
// m_error are not.
bool TranslationMarkupScanner::run(bool showErrors)
{
    m_message.assign("");
    m_line = -1;
    if (readContent(nullptr, 0))
        return true;
    // Zero-based, as m_lineCount starts at 0. The line is also set for a failure without a
    // message, such as data that ends inside an element; that one returns below without text or
    // alert.
    m_line = m_lineCount;
    if (!m_error)
        return false;
    buildErrorText();
    if (showErrors)
        showError();
    return false;
}

void TranslationMarkupScanner::buildErrorText()
{
    const int32 position = std::min(m_position, m_size);
    const auto lineStart = [this](int32 from) {
        while (from > 0 && !isLineBreak(m_data[from - 1]))
            --from;
        return from;
    };
    // At most 299 bytes precede the position. When the error's own line is longer, the excerpt
    // starts in the middle of it and the loop below does not run, because start equals earliest.
    const int32 earliest = std::max(0, position - (kExcerptMostBefore - 1));
    int32 start = std::max(lineStart(position), earliest);
    // With lines starting at 440, 470 and 495, an error at 500 moves start from 495 to 470 to 440
    // and stops there, two lines and 60 bytes back. Very short lines are added until 30 bytes are
    // reached; a line that would make it 300 is left out whole.
    for (int32 earlier = 0; start > earliest && (earlier < kExcerptEarlierLines || position - start < kExcerptLeastBefore);
         ++earlier) {
        const int32 previous = lineStart(start - 1);
        if (position - previous >= kExcerptMostBefore)
            break;
        start = previous;
    }
    const int32 end = std::min(m_size, position + kExcerptMostAfter);
    m_message.assign(m_error);
    m_message.append("\n\n");
    m_message.append(m_data + start, position - start);
    m_message.append(kMarker);
    m_message.append(m_data + position, end - position);
}

void TranslationMarkupScanner::showError()
{
    // After a failed run with a message the text is already built, so it is shown as it stands.
    if (m_message.isEmpty() && m_error)
        buildErrorText();
    String text(m_message);
    text.toWideString();
    showAlert(text.wideText());
}

void TranslationMarkupScanner::skipBlanks()
{
    while (!atEnd()) {
        const char8 c = current();
        if (isLineBreak(c)) {
            // CR LF and LF CR count as one line.
            const char8 pair = c == '\n' ? '\r' : '\n';
            ++m_lineCount;
            ++m_position;
            // Only the other break character completes a pair, so LF LF still counts as two lines.
            if (current() == pair)
                ++m_position;
            continue;
        }
        if (!isBlank(c))
            return;
        ++m_position;
    }
}

// Keeps the pointer, not a copy, so message must outlive the scanner's use of it; the callers pass
// literals.
bool TranslationMarkupScanner::fail(const char8* message)
{
    m_error = message;
    return false;
}

// A null endTag at depth 0 stands for the whole file, where the end of the data is success. Inside
// an element it is a failure, and no message is set for it.
bool TranslationMarkupScanner::readContent(const char8* endTag, int32 depth)
{
    // Tested before the token buffer is allocated, so depths 0 to 16 hold at most 17 buffers at a
    // time.
    if (depth > kMaxDepth)
        return fail("Elements nested too deeply");
    Tokens tokens;
    for (;;) {
        // Gives up the names and values of the previous child, which has been read completely by
        // now. While a child is being read, its deeper levels fill buffers of their own, so the
        // pointers into this one hold.
        tokens.used = 0;
        const int32 remembered = m_position;
        // Blanks between elements are layout, but in a translation they are text: a "de" element
        // holding a single blank hands on that blank.
        if (!m_rawText)
            skipBlanks();
        if (atEnd())
            return endTag == nullptr;
        if (current() != '<') {
            // Leading blanks belong to the text.
            m_position = remembered;
            int32 length = 0;
            if (!readText(tokens, length))
                return endTag == nullptr;
            if (!handleText(tokens.bytes.data()))
                return false;
            continue;
        }
        if (at(1) == '!') {
            // Comments are the one "<!" form that is read; a document type or a CDATA section ends
            // the reading here.
            if (at(2) != '-' || at(3) != '-')
                return fail("Non supported '<!' tag");
            m_position += 4;
            if (!skipUntil("-->", "Too int32 comment", "Non closed comment"))
                return false;
            continue;
        }
        if (at(1) == '?') {
            m_position += 2;
            if (!skipUntil("?>", "Too int32 processing instruction", "Non closed processing instruction ( '<? ... ?>')"))
                return false;
            continue;
        }
        if (at(1) == '/') {
            m_position += 2;
            return readEndTag(endTag, tokens);
        }
        ++m_position;
        if (!readElement(tokens, depth))
            return false;
    }
}

// In code page 932 the second byte of a character can be 0x5C, the backslash, so reading escapes
// there would tear characters apart. The answer follows the current m_languageCode, which is why
// the handlers set it before they read an element's inside.
bool TranslationMarkupScanner::escapesApply() const
{
    return !isJapanese(m_languageCode);
}

// An unknown escape is no error: just the backslash is consumed and returned, so a backslash
// followed by q stays as both characters. The same happens to a backslash at the end of the data,
// where at(1) gives 0.
char8 TranslationMarkupScanner::escaped()
{
    const char8 next = at(1);
    if (next == '"' || next == '<' || next == '\\') {
        m_position += 2;
        return next;
    }
    if (next == 'n' || next == 't') {
        m_position += 2;
        return next == 'n' ? '\n' : '\t';
    }
    ++m_position;
    return '\\';
}

// Leaves a byte for the terminator. In an unused buffer a token can take 32767 bytes; the next one
// is refused, as 0 + 32767 + 1 reaches kTokenBufferSize.
bool TranslationMarkupScanner::put(Tokens& tokens, int32& length, char8 c)
{
    if (tokens.used + length + 1 >= kTokenBufferSize)
        return false;
    tokens.bytes[size_t(tokens.used + length)] = c;
    ++length;
    return true;
}

// used moves past the terminator, so "key" takes 4 bytes and the next token lies behind it. The
// vector does not grow, so the pointer answered stays valid until readContent sets used back to 0.
const char8* TranslationMarkupScanner::endToken(Tokens& tokens, int32 length)
{
    const char8* token = tokens.bytes.data() + tokens.used;
    tokens.bytes[size_t(tokens.used + length)] = 0;
    tokens.used += length + 1;
    return token;
}

// Stops in front of the "<" and leaves it to readContent. An escaped "<" does not end the text,
// because escaped consumes it together with its backslash.
bool TranslationMarkupScanner::readText(Tokens& tokens, int32& length)
{
    const bool escapes = escapesApply();
    while (!atEnd() && current() != '<') {
        char8 c = current();
        if (escapes && c == '\\') {
            c = escaped();
        } else {
            ++m_position;
        }
        if (!put(tokens, length, c))
            return false;
    }
    endToken(tokens, length);
    return true;
}

// The terminator is compared only where enough bytes remain, which keeps memcmp inside the data.
// It may start at most 32767 bytes after the position at the call.
bool TranslationMarkupScanner::skipUntil(const char8* terminator, const char8* tooLong, const char8* notClosed)
{
    const auto terminatorLength = int32(std::strlen(terminator));
    for (int32 skipped = 0;; ++skipped) {
        if (m_size - m_position >= terminatorLength
            && std::memcmp(m_data + m_position, terminator, size_t(terminatorLength)) == 0) {
            m_position += terminatorLength;
            return true;
        }
        if (atEnd())
            return fail(notClosed);
        if (skipped + 1 >= kTokenBufferSize)
            return fail(tooLong);
        ++m_position;
    }
}

const char8* TranslationMarkupScanner::readName(Tokens& tokens, const char8*& error)
{
    if (!startsName(current())) {
        error = "Name is not legal";
        return nullptr;
    }
    int32 length = 0;
    while (!atEnd() && continuesName(current())) {
        // On overflow the position stays at the first byte that did not fit, and the excerpt is
        // marked there.
        if (!put(tokens, length, current())) {
            error = "Name too int32";
            return nullptr;
        }
        ++m_position;
    }
    return endToken(tokens, length);
}

const char8* TranslationMarkupScanner::readValue(Tokens& tokens)
{
    if (current() != '"')
        return nullptr;
    ++m_position;
    const bool escapes = escapesApply();
    int32 length = 0;
    while (!atEnd() && current() != '"') {
        char8 c = current();
        if (escapes && c == '\\') {
            c = escaped();
        } else {
            ++m_position;
        }
        if (!put(tokens, length, c))
            return nullptr;
    }
    // A value cut off by the end of the data is still answered. readElement then finds neither a
    // tag end nor another name, and fails there.
    if (current() == '"')
        ++m_position;
    return endToken(tokens, length);
}

bool TranslationMarkupScanner::readEndTag(const char8* endTag, Tokens& tokens)
{
    const char8* error = nullptr;
    const char8* name = readName(tokens, error);
    // The match is exact, case included. At the top level endTag is null, so an end tag there is
    // an error.
    if (!name || !endTag || !is(name, endTag))
        return fail("Non expected end tag");
    skipBlanks();
    if (current() != '>')
        return fail("syntax error at end tag");
    ++m_position;
    return true;
}

bool TranslationMarkupScanner::readElement(Tokens& tokens, int32 depth)
{
    const char8* error = nullptr;
    const char8* name = readName(tokens, error);
    if (!name)
        return fail(error);
    std::vector<Attribute> attributes;
    for (;;) {
        skipBlanks();
        if (current() == '>') {
            ++m_position;
            return handleTag(name, false, attributes, depth);
        }
        if (current() == '/' && at(1) == '>') {
            m_position += 2;
            return handleTag(name, true, attributes, depth);
        }
        // Tested after both tag ends, so an element with exactly kMaxAttributes attributes passes
        // and the start of one more fails.
        if (int32(attributes.size()) == kMaxAttributes)
            return fail("Too many attribute/value pairs");
        const char8* attributeName = readName(tokens, error);
        if (!attributeName)
            return fail(error);
        skipBlanks();
        if (current() != '=')
            return fail("Attribute field not valid");
        ++m_position;
        skipBlanks();
        const char8* value = readValue(tokens);
        if (!value)
            return fail("Attribute value invalid (or too int32)");
        attributes.push_back({ attributeName, value });
    }
}

bool TranslationMarkupScanner::readInside(const char8* name, bool empty, int32 depth)
{
    return empty || readContent(name, depth + 1);
}

// The open section decides what a name means: inside a "String" element even "LanguageTable" would
// be taken as a language code.
bool TranslationMarkupScanner::handleTag(
    const char8* name, bool empty, const std::vector<Attribute>& attributes, int32 depth)
{
    if (m_inLanguageTable)
        return handleLanguageTableTag(name, empty, attributes, depth);
    if (m_inStringTable)
        return handleStringTableTag(name, empty, attributes, depth);
    return handleTopLevelTag(name, empty, attributes, depth);
}

bool TranslationMarkupScanner::handleLanguageTableTag(
    const char8* name, bool empty, const std::vector<Attribute>& attributes, int32 depth)
{
    if (!is(name, "language"))
        return fail("This tag is not supported in that context!");
    if (attributes.size() != 1)
        return fail("The language tag requires a single key/value pair!");
    if (!is(attributes[0].name, "key"))
        return fail("This tag doesnt support this attribute name!");
    // The outer code is put back, not cleared, so a language element around this one has its own
    // code again for the rest of its content.
    const char8* outer = m_languageCode;
    m_languageCode = attributes[0].value;
    const bool read = readInside(name, empty, depth);
    m_languageCode = outer;
    return read;
}

bool TranslationMarkupScanner::handleStringTableTag(
    const char8* name, bool empty, const std::vector<Attribute>& attributes, int32 depth)
{
    if (is(name, "String")) {
        if (m_stringKey)
            return fail("The string key is already set!");
        if (attributes.size() != 1)
            return fail("The string tag requires a single 'key' attribute with value!");
        if (!is(attributes[0].name, "Key"))
            return fail("The string tag doesn't support this attribute name!");
        // Points into the tokens of the level that holds this element. They are not reused until
        // the element has been read, so no copy is needed. Clearing the key afterwards lets the
        // next "String" element pass the test above.
        m_stringKey = attributes[0].value;
        ++m_stringCount;
        const bool read = readInside(name, empty, depth);
        m_stringKey = nullptr;
        return read;
    }
    if (!m_stringKey)
        return fail("You must set the string key first!");
    if (!attributes.empty())
        return fail("Attribute/value pairs are not supported in that context!");
    // The code is cleared when a translation ends, so one still set means that this element stands
    // inside another translation.
    if (m_languageCode)
        return fail("You haven't finished the previous translation!");
    // A translation: the element's name is its language, and its text is taken whole.
    m_languageCode = name;
    m_rawText = true;
    const bool read = readInside(name, empty, depth);
    m_languageCode = nullptr;
    m_rawText = false;
    return read;
}

bool TranslationMarkupScanner::handleTopLevelTag(
    const char8* name, bool empty, const std::vector<Attribute>& attributes, int32 depth)
{
    if (!attributes.empty())
        return fail("This tag doesn't support attributes (or unknown tag)!");
    if (is(name, "LanguageTable") || is(name, "StringTable")) {
        // The two flags are never set together: this handler runs only while both are false, and
        // an open section sends its tags elsewhere.
        bool& section = is(name, "LanguageTable") ? m_inLanguageTable : m_inStringTable;
        section = true;
        const bool read = readInside(name, empty, depth);
        section = false;
        return read;
    }
    // A plain wrapper: no flag is set, so its children come back to this handler.
    if (is(name, "Translation"))
        return !empty && readContent(name, depth + 1);
    return fail("This tag is not supported in that context!");
}

bool TranslationMarkupScanner::handleText(const char8* text)
{
    if (m_inLanguageTable) {
        if (!m_languageCode)
            return fail("The language code is not set! Can't read a language name yet!");
        String name(text);
        // The conversion is tried last, so a name is converted only when it will be registered.
        // One that does not convert is left out without an error.
        if (m_sink && m_registerLanguages && name.toWideString(kCodePageAnsi))
            m_sink->addLanguage(m_languageCode, name.wideText());
        return true;
    }
    if (m_inStringTable) {
        if (!m_stringKey)
            return fail("The key is not set!");
        if (!m_languageCode)
            return fail("The language is not set!");
        // Without a sink the texts are counted unconverted; with one, addTranslation counts just
        // those that the sink answers with 0.
        if (!m_sink) {
            ++m_translationCount;
            return true;
        }
        return addTranslation(text);
    }
    return fail("The context is not valid for raw text yet!");
}

bool TranslationMarkupScanner::addTranslation(const char8* text)
{
    String key(m_stringKey);
    String translation(text);
    const uint32 codePage = isJapanese(m_languageCode) ? kCodePageJapanese : kCodePageWestern;
    // A text that does not convert is passed over.
    if (!key.toWideString(kCodePageAnsi) || !translation.toWideString(codePage))
        return true;
    // Other results than 0 and kResultFailed leave the translation uncounted and the reading goes
    // on. kResultFailed ends it without a call of fail, so run then has no error text to build.
    const int32 result = m_sink->addTranslation(key.wideText(), m_languageCode, translation.wideText());
    if (result == 0)
        ++m_translationCount;
    return result != kResultFailed;
}

} // namespace Quillmark

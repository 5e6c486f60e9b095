/*
 * Feeds an ITranslationSink from the element events of an XML translation file. startElement moves
 * m_state down the nesting, characterData gathers text in m_text8, and endElement hands the
 * finished text on and moves back up. m_key serves two purposes: inside a language element it
 * holds the language code, inside a String the source text.
 */
#include "base/objects/text/TranslationXmlHandler.h"

#include "base/core/string/CodePage.h"
#include "base/objects/text/ITranslationSink.h"
#include "base/objects/markup/INewXmlParser.h"

#include <cstring>

namespace Quillmark {

namespace {

bool isNamed(const char8* name, const char8* wanted) { return std::strcmp(name, wanted) == 0; }

// The value of the first attribute called name, or null.
const char8* attributeValue(const char8** attributes, const char8* name)
{
    // The list is flat, name then value, and ends with null, hence the step of two.
    for (int32 i = 0; attributes && attributes[i] && attributes[i + 1]; i += 2) {
        if (isNamed(attributes[i], name))
            return attributes[i + 1];
    }
    return nullptr;
}

// UTF-8 text as UTF-16, with the escapes backslash-n and backslash-t turned into a line
// feed and a tab.
void assignText(String& target, const char8* utf8)
{
    String converted;
    converted.assignUtf8(utf8);
    converted.toWideString(kCodePageUtf8);
    const char16* units = converted.wideText();
    target.assign(u"");
    for (int32 i = 0; units[i]; ++i) {
        // A backslash before any other unit is kept as it stands. Looking one unit ahead is within
        // bounds, because after the last unit comes the terminating zero. A backslash, n and x are
        // three units and come out as two.
        if (units[i] == u'\\' && (units[i + 1] == u'n' || units[i + 1] == u't')) {
            target.append(units[i + 1] == u'n' ? u'\n' : u'\t');
            ++i;
            continue;
        }
        target.append(units[i]);
    }
}

} // namespace

TranslationXmlHandler::TranslationXmlHandler(ITranslationSink* sink, bool registerLanguages)
    : m_sink(sink)
    , m_registerLanguages(registerLanguages)
{
}

void TranslationXmlHandler::startElement(INewXmlParser* parser, const char8* name, const char8** attributes)
{
    // Children of a String are named by their language code, so the name is left for
    // endTranslation. Text gathered between children, such as line breaks, is dropped here.
    if (m_state == kInString) {
        m_text8.assign("");
        return;
    }
    if (isNamed(name, "LanguageTable")) {
        m_state = kInLanguageTable;
    } else if (isNamed(name, "StringTable")) {
        m_state = kInStringTable;
    } else if (isNamed(name, "language")) {
        // A language outside a LanguageTable gets no code either, so it stops the parser like one
        // without a key.
        const char8* code = m_state == kInLanguageTable ? attributeValue(attributes, "key") : nullptr;
        m_state = kInLanguage;
        m_key.assign(code ? code : "");
        if (!code)
            parser->stop();
    } else if (isNamed(name, "String")) {
        if (m_state != kInStringTable) {
            parser->stop();
            return;
        }
        // A String without a Key does not stop the parser; its empty key makes endTranslation skip
        // the translations.
        const char8* key = attributeValue(attributes, "Key");
        if (key)
            assignText(m_key, key);
        else
            m_key.assign(u"");
        m_state = kInString;
    }
}

void TranslationXmlHandler::characterData(INewXmlParser*, const char8* text, int32 length)
{
    // Appended, because the text of one element can arrive in several pieces.
    if (m_state == kInLanguage || m_state == kInString)
        m_text8.append(text, length);
}

void TranslationXmlHandler::endElement(INewXmlParser* parser, const char8* name)
{
    // Tested before the state, since within a String every other closing name is taken for a
    // language code.
    if (isNamed(name, "String")) {
        m_state = kInStringTable;
    } else {
        switch (m_state) {
        case kInLanguageTable:
        case kInStringTable:
            m_state = kTopLevel;
            break;
        case kInLanguage:
            endLanguage(parser, name);
            break;
        case kInString:
            endTranslation(parser, name);
            break;
        default:
            break;
        }
    }
    m_text8.assign("");
    m_text.assign(u"");
}

void TranslationXmlHandler::endLanguage(INewXmlParser* parser, const char8* name)
{
    if (!isNamed(name, "language")) {
        parser->stop();
        return;
    }
    m_text.assignUtf8(m_text8.narrowText());
    m_text.toWideString(kCodePageUtf8);
    if (m_sink && m_registerLanguages && !m_key.isEmpty() && !m_text.isEmpty())
        m_sink->addLanguage(m_key.narrowText(), m_text.wideText());
    m_state = kInLanguageTable;
}

void TranslationXmlHandler::endTranslation(INewXmlParser* parser, const char8* code)
{
    assignText(m_text, m_text8.narrowText());
    if (!m_sink || m_key.isEmpty() || m_text.isEmpty())
        return;
    // Only kResultFailed ends the parsing; after any other answer the next translation is read.
    if (m_sink->addTranslation(m_key.wideText(), code, m_text.wideText()) == kResultFailed)
        parser->stop();
}

} // namespace Quillmark

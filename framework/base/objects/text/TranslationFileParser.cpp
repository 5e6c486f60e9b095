#include "base/objects/text/TranslationFileParser.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/Alert.h"
#include "base/core/string/CharClasses.h"
#include "base/core/string/CodePage.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/text/ITranslationSink.h"
#include "base/objects/text/TranslationMarkupScanner.h"
#include "base/objects/text/TranslationXmlHandler.h"
#include "base/objects/markup/FXmlParser2.h"

#include <algorithm>
#include <string_view>
#include <cstring>

namespace Quillmark {

namespace {

constexpr char8 kUtf8Declaration[] = "encoding=\"utf-8\"";

} // namespace

TranslationFileParser::TranslationFileParser(ITranslationSink* sink, const char8* data, int32 size,
    bool registerLanguages)
    : m_sink(sink)
    , m_data(data)
    , m_size(data ? std::max(size, 0) : 0)
    , m_registerLanguages(registerLanguages)
{
}

bool TranslationFileParser::isXmlForm(const char8* data, int32 size)
{
    int32 n = std::min(size, 128);
    if (!data || n <= 3)
        return false;
    if (std::memcmp(data, kUtf8Mark, sizeof kUtf8Mark) == 0)
        return true;
    String head(data, std::min(size, 127), false);
    head.updateLength();
    int32 at = head.findNext(0, ConstString(kUtf8Declaration), -1, ConstString::kIgnoreCase);
    return at >= 0 && at < n;
}

bool TranslationFileParser::parse(bool showErrors)
{
    m_message.assign("");
    m_line = -1;
    if (!isXmlForm(m_data, m_size))
        return parseMarkup(showErrors);
    if (parseXml())
        return true;
    if (showErrors) {
        String text(m_message);
        text.toWideString();
        showAlert(text.wideText());
    }
    return false;
}

bool TranslationFileParser::parseMarkup(bool showErrors)
{
    TranslationMarkupScanner scanner(m_sink, m_data, m_size, m_registerLanguages);
    if (scanner.run(showErrors))
        return true;
    m_message.assign(scanner.message());
    m_line = scanner.line();
    return false;
}

bool TranslationFileParser::parseXml()
{
    OPtr<TranslationXmlHandler> handler = adoptRef(new TranslationXmlHandler(m_sink, m_registerLanguages));
    OPtr<FXmlParser2> parser = adoptRef(new FXmlParser2(handler, "UTF-8"));
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(const_cast<char8*>(m_data), m_size));
    if (parser->parse(stream))
        return true;
    parser->getErrorText(m_message);
    m_line = parser->getLineNumber();
    return false;
}

namespace {

// Compares the printf placeholders of every translation with its source's; the first
// mismatch stops the reading.
class FormatCheckSink : public ITranslationSink {
public:
    int32 addLanguage(const char8*, const char16*) override { return 0; }
    int32 addTranslation(const char16* source, const char8*, const char16* text) override
    {
        if (std::u16string_view(text) == u"=" || placeholdersAgree(source, text))
            return 0;
        mismatch = true;
        return kResultFailed;
    }

    bool mismatch = false;

private:
    // Each "%" of the source pairs with the next "%" of the text, from the text's start
    // again once it has none left; a letter after the source's "%" must follow the text's.
    static bool placeholdersAgree(std::u16string_view source, std::u16string_view text)
    {
        const auto after = [](std::u16string_view s, size_t at) { return at + 1 < s.size() ? s[at + 1] : u'\0'; };
        size_t paired = text.find(u'%');
        for (size_t at = source.find(u'%'); at != std::u16string_view::npos; at = source.find(u'%', at + 1)) {
            const char16 expected = after(source, at);
            const char16 found = paired == std::u16string_view::npos ? u'\0' : after(text, paired);
            if (expected != found && isCharAlpha16(expected))
                return false;
            paired = paired == std::u16string_view::npos ? std::u16string_view::npos : text.find(u'%', paired + 1);
            if (paired == std::u16string_view::npos)
                paired = text.find(u'%');
        }
        return true;
    }
};

} // namespace

bool checkTranslationFormats(const char8* data, int32 size, String& error, int32& line)
{
    FormatCheckSink sink;
    TranslationFileParser parser(&sink, data, size, true);
    if (parser.parse(false))
        return true;
    line = parser.line();
    if (sink.mismatch)
        error.printf("printf mismatch at line %d", line);
    else
        error.assign(parser.message());
    return false;
}

} // namespace Quillmark

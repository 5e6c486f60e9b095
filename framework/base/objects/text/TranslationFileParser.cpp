#include "base/objects/text/TranslationFileParser.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/Alert.h"
#include "base/core/string/CodePage.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/text/TranslationXmlHandler.h"
#include "base/objects/markup/FXmlParser2.h"

#include <algorithm>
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
        return false;
    if (parseXml())
        return true;
    if (showErrors) {
        String text(m_message);
        text.toWideString();
        showAlert(text.wideText());
    }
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

} // namespace Quillmark

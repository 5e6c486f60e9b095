#pragma once

#include "base/core/string/String.h"

namespace Quillmark {

class ITranslationSink;

// Reads one translation file held in memory and passes its declared languages and its
// translations to a sink (or only checks the file when the sink is null). The file is a
// "LanguageTable" of "language" elements (attribute "key": the code; text: the display
// name) and a "StringTable" of "String" elements (attribute "Key": the source text) whose
// children, named by language code, hold the translations. Only the XML form is read; a
// file not marked as UTF-8 XML fails. The bytes are borrowed for the reading.
class TranslationFileParser {
public:
    TranslationFileParser(ITranslationSink* sink, const char8* data, int32 size, bool registerLanguages);

    // True when the whole file was read; otherwise message and line tell the error, which
    // with showErrors is also shown in an alert.
    bool parse(bool showErrors);

    const String& message() const { return m_message; }
    int32 line() const { return m_line; }

    // Whether the bytes begin with the UTF-8 mark or declare the encoding UTF-8 early on.
    static bool isXmlForm(const char8* data, int32 size);

private:
    bool parseXml();

    ITranslationSink* m_sink;
    const char8* m_data;
    int32 m_size;
    bool m_registerLanguages;
    String m_message;
    int32 m_line = -1;
};

} // namespace Quillmark

#pragma once

#include "base/core/string/String.h"

namespace Quillmark {

class ITranslationSink;

// Reads one translation file held in memory and passes its declared languages and its
// translations to a sink (or only checks the file when the sink is null). The file is a
// "LanguageTable" of "language" elements (attribute "key": the code; text: the display
// name) and a "StringTable" of "String" elements (attribute "Key": the source text) whose
// children, named by language code, hold the translations. A file marked as UTF-8 XML is
// read in XML form, any other in the older 8-bit markup form (TranslationMarkupScanner).
// The bytes are borrowed for the reading.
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
    bool parseMarkup(bool showErrors);

    ITranslationSink* m_sink;
    const char8* m_data;
    int32 m_size;
    bool m_registerLanguages;
    String m_message;
    int32 m_line = -1;
};

// Reads the file with every translation's printf placeholders compared with its source's
// (a text "=" is the source itself): true when the whole file was read. Otherwise line is
// the line reached and error "printf mismatch at line N" or the reading's own error.
bool checkTranslationFormats(const char8* data, int32 size, String& error, int32& line);

} // namespace Quillmark

#pragma once

#include "base/core/string/String.h"

#include <vector>

namespace Quillmark {

class ITranslationSink;

// Reads a translation file in the older 8-bit markup form: a subset of XML syntax (start
// and end tags with at most kMaxAttributes double-quoted attributes, empty elements,
// comments, processing instructions) with backslash escapes in texts and values, and the
// translation file's elements. Texts are in the ANSI code page ("jp" translations in code
// page 932, taken without escapes). A failure leaves a message with an excerpt of the file
// marked at the place of the error, and the line reached. The bytes are borrowed.
class TranslationMarkupScanner {
public:
    // Every token of one element level must fit into a buffer of this many bytes with its
    // terminator.
    static constexpr int32 kTokenBufferSize = 32768;
    static constexpr int32 kMaxAttributes = 8;
    // Elements nested deeper than this end the reading: the file's vocabulary needs four
    // levels, and every level holds a token buffer.
    static constexpr int32 kMaxDepth = 16;

    TranslationMarkupScanner(ITranslationSink* sink, const char8* data, int32 size, bool registerLanguages);

    // Reads the whole data as the content of the top level; true when it was read without
    // error. On failure with showErrors the error text is shown in an alert.
    bool run(bool showErrors);
    // Builds the error text (the message, an excerpt marked at the current position) into
    // message and shows it in an alert.
    void showError();

    const String& message() const { return m_message; }
    int32 line() const { return m_line; }
    // Translations read (passed to the sink, or seen without one) and "String" elements seen.
    int32 translationCount() const { return m_translationCount; }
    int32 stringCount() const { return m_stringCount; }

private:
    // One element level's token buffer: start-tag names and values share it.
    struct Tokens {
        std::vector<char8> bytes = std::vector<char8>(size_t(kTokenBufferSize));
        int32 used = 0;
    };
    struct Attribute {
        const char8* name;
        const char8* value;
    };

    char8 current() const { return m_position < m_size ? m_data[m_position] : 0; }
    char8 at(int32 offset) const { return m_position + offset < m_size ? m_data[m_position + offset] : 0; }
    bool atEnd() const { return m_position >= m_size; }
    void skipBlanks();
    // Fails with message; always false.
    bool fail(const char8* message);

    void buildErrorText();

    // The content of one element up to its end tag (the whole data for a null endTag).
    bool readContent(const char8* endTag, int32 depth);
    // The content of an element unless it is empty.
    bool readInside(const char8* name, bool empty, int32 depth);
    // A text up to the next "<" into tokens; false when it does not fit.
    bool readText(Tokens& tokens, int32& length);
    // Skips past terminator; the skipped bytes must fit into a token buffer.
    bool skipUntil(const char8* terminator, const char8* tooLong, const char8* notClosed);
    bool readEndTag(const char8* endTag, Tokens& tokens);
    bool readElement(Tokens& tokens, int32 depth);
    // A name into tokens; null, with the error's message, when none reads.
    const char8* readName(Tokens& tokens, const char8*& error);
    // A double-quoted value with escapes into tokens; null when it does not start with a
    // double quote or does not fit.
    const char8* readValue(Tokens& tokens);
    // Appends c to the token being read; false when the buffer is full.
    bool put(Tokens& tokens, int32& length, char8 c);
    // Terminates the token being read and answers it.
    const char8* endToken(Tokens& tokens, int32 length);
    // Reads an escape at the current backslash: the character it stands for.
    char8 escaped();
    bool escapesApply() const;

    bool handleTag(const char8* name, bool empty, const std::vector<Attribute>& attributes, int32 depth);
    bool handleLanguageTableTag(const char8* name, bool empty, const std::vector<Attribute>& attributes, int32 depth);
    bool handleStringTableTag(const char8* name, bool empty, const std::vector<Attribute>& attributes, int32 depth);
    bool handleTopLevelTag(const char8* name, bool empty, const std::vector<Attribute>& attributes, int32 depth);
    bool handleText(const char8* text);
    bool addTranslation(const char8* text);

    ITranslationSink* m_sink;
    const char8* m_data;
    int32 m_size;
    bool m_registerLanguages;
    int32 m_position = 0;
    int32 m_lineCount = 0;
    const char8* m_error = nullptr;
    String m_message;
    int32 m_line = -1;

    bool m_inLanguageTable = false;
    bool m_inStringTable = false;
    const char8* m_languageCode = nullptr;
    const char8* m_stringKey = nullptr;
    bool m_rawText = false;
    int32 m_stringCount = 0;
    int32 m_translationCount = 0;
};

} // namespace Quillmark

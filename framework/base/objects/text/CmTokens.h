#pragma once

#include "base/objects/text/CmString.h"

namespace Quillmark {

// Splits a copy of a UTF-16 text into tokens separated by any character of a set given with
// each request, and remembers the separator that ended the last token. Runs of separators
// and separators at either end produce no empty tokens; the end of the text is an empty
// token.
class CmTokens : public CmObject {
    QM_CMOBJECT_CLASS(CmTokens, CmObject)
public:
    // An empty text; the last delimiter is LF, so a loop that runs while it is not 0 makes
    // its first request.
    CmTokens();
    explicit CmTokens(const char16* text);
    // Copies text, token and last delimiter; reading starts again at the text's start.
    CmTokens(const CmTokens& other);
    CmTokens& operator=(const CmTokens& other);

    // The next token, skipping leading separators. The text belongs to the tokenizer and
    // stays valid until the next request. Empty at the end of the text; the first request
    // that finds the position already at the end sets the last delimiter to 0.
    const char16* nextToken(const char16* separators);
    // Reading starts again at the text's start; token and last delimiter stay.
    void rewind() { m_index = 0; }
    // The separator that ended the last token; 0 when it ran to the end of the text.
    char16 lastDelimiter() const { return m_lastDelimiter; }

    // By text, whatever the positions.
    bool isEqual(const CmObject* other) const override;
    int32 compare(const CmObject* other) const override;
    uint32 hash(uint32 tableSize) const override;
    [[nodiscard]] CmObject* clone() const override;

private:
    CmString m_text;
    // Characters of the text before the position of the next search.
    int32 m_index = 0;
    CmString m_token;
    char16 m_lastDelimiter = u'\n';
};

} // namespace Quillmark

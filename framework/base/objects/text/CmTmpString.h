#pragma once

#include "base/objects/text/CmString.h"

#include <string>

namespace Quillmark {

// A CmString over a caller's terminated UTF-16 text, without copying it: a key for
// lookups among CmStrings (equality and hash are CmString's). The caller's text must
// outlive the string, which never frees or changes it; only reading operations may be
// used on it. A clone wraps a copy of the text that it owns.
class CmTmpString : public CmString {
    QM_CLASS(CmTmpString, CmString)
public:
    explicit CmTmpString(const char16* text);
    CmTmpString(const CmTmpString& other);
    CmTmpString& operator=(const CmTmpString&) = delete;
    // Detaches the text before the string part is destroyed.
    ~CmTmpString() override;

    [[nodiscard]] CmObject* clone() const override { return new CmTmpString(*this); }

private:
    // The text of a clone; empty for a string over a caller's text.
    std::u16string m_copy;
};

} // namespace Quillmark

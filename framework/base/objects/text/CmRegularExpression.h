#pragma once

#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

// A wildcard pattern matched against whole texts: `*` stands for any run of characters,
// `?` for an optional single character, and `\` takes the next character literally. A
// pattern holding an unescaped "**" is no wildcard pattern: it matches only its own text.
class CmRegularExpression : public CmObject {
    QM_CMOBJECT_CLASS(CmRegularExpression, CmObject)
public:
    // Created by name: an empty, case-sensitive pattern.
    CmRegularExpression() = default;
    // A null expression gives the empty pattern.
    CmRegularExpression(const char16* expression, bool caseSensitive);

    const String& expression() const { return m_expression; }
    bool isCaseSensitive() const { return m_caseSensitive; }

    // True when the whole text (null: empty) matches the pattern.
    bool match(const char16* text) const;
    // True unless pattern holds an unescaped "**".
    static bool isWildcardPattern(const char16* pattern);

    // The pattern as a string in the object stream form, then the flag as a 16-bit bool.
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    // "Expression" (UTF-16 text) and "CaseSensitive" (1 or 0); a tree without
    // "CaseSensitive" leaves the flag as it is.
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;

    [[nodiscard]] CmObject* clone() const override;

private:
    class Matcher;

    String m_expression;
    bool m_caseSensitive = true;
};

// How a character of an expression text tokenises: 4 white space, 2 an opening bracket,
// 3 a closing bracket, 1 an operator character of "+-*/&|=<>!~", 0 anything else.
int32 classifyExpressionChar(char8 c);

} // namespace Quillmark

/*
 * Evaluates the two text operators itself and passes the remaining codes to CmBinaryExpression.
 * Matching works on UTF-16 texts only, while concatenation first turns each operand into its text
 * form.
 */
#include "base/runtime/values/CmTextExpression.h"

#include "base/core/string/String.h"
#include "base/objects/text/CmRegularExpression.h"

namespace Quillmark {

namespace {

// The UTF-16 text of a value; anything else, 8-bit text included, counts as empty.
const char16* wideTextOf(const CmVariant& value)
{
    // Static storage keeps the returned pointer valid after the call.
    static const char16 empty[] = { 0 };
    const char16* text = value.string16();
    return text ? text : empty;
}

} // namespace

CmVariant CmTextExpression::evaluate(void* context) const
{
    if (!hasOperands())
        return CmVariant();
    switch (op()) {
    case kMatch:
        return match(context);
    case kConcatenate:
        return concatenate(context);
    default:
        return CmBinaryExpression::evaluate(context);
    }
}

CmVariant CmTextExpression::match(void* context) const
{
    // The right operand is the pattern and is evaluated first. Both variants are kept in locals
    // because wideTextOf returns a pointer into them.
    CmVariant pattern = getRight()->evaluate(context);
    CmRegularExpression expression(wideTextOf(pattern), false);
    CmVariant text = getLeft()->evaluate(context);
    CmVariant result;
    result.setInt(expression.match(wideTextOf(text)));
    return result;
}

CmVariant CmTextExpression::concatenate(void* context) const
{
    String text;
    String tail;
    // An operand without a text form leaves its String as constructed and adds nothing. The
    // integer 3 and the float 0.5 give "30.50", as floats are written with two decimals.
    getLeft()->evaluate(context).toString(text);
    getRight()->evaluate(context).toString(tail);
    text.append(tail);
    text.toWideString();
    CmVariant result;
    // The variant has to copy the text, since the local String is gone after the return.
    result.setString16(text.wideText(), true);
    return result;
}

} // namespace Quillmark

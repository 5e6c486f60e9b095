/*
 * Translates operator texts to codes and back through two tables, and creates operator nodes for
 * such codes. The tables follow the order of the Operator enum, so a new operator has to be placed
 * at the same position in both.
 */
#include "base/runtime/values/CmExpression.h"

#include "base/runtime/values/CmTextExpression.h"

#include <cstring>
#include <iterator>

namespace Quillmark {

namespace {

// The texts of kAdd to kOr, then those of kMatch and kConcatenate.
const char8* const kArithmeticTexts[] = { "+", "-", "*", "/", ">", "<", "==", "!=", "&&", "||" };
const char8* const kTextOperatorTexts[] = { "=~", "." };

} // namespace

int32 CmExpression::parseOperator(const char8* text)
{
    if (!text)
        return kNone;
    for (size_t i = 0; i < std::size(kArithmeticTexts); ++i) {
        // The index is the distance from kAdd: "==" stands at index 6 and gives 1 + 6 = 7, which
        // is kEqual.
        if (std::strcmp(text, kArithmeticTexts[i]) == 0)
            return kAdd + static_cast<int32>(i);
    }
    for (size_t i = 0; i < std::size(kTextOperatorTexts); ++i) {
        if (std::strcmp(text, kTextOperatorTexts[i]) == 0)
            return kMatch + static_cast<int32>(i);
    }
    return kNone;
}

CmExpression* CmExpression::createOperation(int32 code)
{
    // The text expression is used for every code because it hands the ones it does not treat
    // itself to CmBinaryExpression.
    return new CmTextExpression(code);
}

const char8* CmExpression::operatorText(int32 code)
{
    if (code >= kAdd && code <= kOr)
        return kArithmeticTexts[code - kAdd];
    if (code >= kMatch && code <= kConcatenate)
        return kTextOperatorTexts[code - kMatch];
    return "";
}

} // namespace Quillmark

#pragma once

#include "base/core/object/Types.h"
#include "base/runtime/values/CmVariant.h"

namespace Quillmark {

class CmExpressionVisitor;
class String;

// A node of an expression tree over variants. Nodes are plain heap objects with exactly
// one owner: an operator node owns its operands, the caller owns the root and whatever
// clone and createOperation hand out.
class CmExpression {
public:
    // Operator codes; their texts are those parseOperator accepts.
    enum Operator : int32 {
        kNone = 0,
        kAdd,
        kSubtract,
        kMultiply,
        kDivide,
        kGreater,
        kLess,
        kEqual,
        kNotEqual,
        kAnd,
        kOr,
        kMatch,
        kConcatenate,
    };

    CmExpression() = default;
    CmExpression(const CmExpression&) = delete;
    CmExpression& operator=(const CmExpression&) = delete;
    virtual ~CmExpression() = default;

    // The value of the node; context is handed unchanged to the operands.
    virtual CmVariant evaluate(void* context) const = 0;
    virtual void getText(String& text) const = 0;
    [[nodiscard]] virtual CmExpression* clone() const = 0;
    virtual bool accept(CmExpressionVisitor& visitor) = 0;
    // The operands; ownership stays with the node.
    virtual CmExpression* getLeft() const { return nullptr; }
    virtual CmExpression* getRight() const { return nullptr; }

    // The code of an operator text compared in full, case-sensitively; kNone when unknown.
    static int32 parseOperator(const char8* text);
    // The text of an operator code; the empty text for kNone and unknown codes.
    static const char8* operatorText(int32 code);
    // A new text expression node with the code and no operands.
    [[nodiscard]] static CmExpression* createOperation(int32 code);
};

} // namespace Quillmark

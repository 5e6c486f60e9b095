#pragma once

#include "base/runtime/values/CmBinaryExpression.h"

namespace Quillmark {

// An operator node that adds the wildcard match kMatch and the concatenation kConcatenate
// to the operators of CmBinaryExpression. With an operand missing it evaluates to the
// empty variant.
class CmTextExpression : public CmBinaryExpression {
public:
    using CmBinaryExpression::CmBinaryExpression;

    CmVariant evaluate(void* context) const override;

protected:
    CmBinaryExpression* cloneEmpty() const override { return new CmTextExpression(op()); }

private:
    CmVariant match(void* context) const;
    CmVariant concatenate(void* context) const;
};

} // namespace Quillmark

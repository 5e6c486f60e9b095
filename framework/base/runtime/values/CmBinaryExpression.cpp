/*
 * Evaluates operator nodes by computing both operand subtrees with the same context and combining
 * the two variants in apply. Arithmetic gives a float variant, comparisons and logic give the
 * integer 1 or 0, so results can serve as operands of further nodes. The operand subtrees belong
 * to the node, and clone copies them recursively.
 */
#include "base/runtime/values/CmBinaryExpression.h"

#include "base/core/string/String.h"
#include "base/runtime/values/CmExpressionVisitor.h"
#include "base/runtime/values/CmValueExpression.h"

namespace Quillmark {

namespace {

CmVariant floatVariant(double value)
{
    CmVariant result;
    result.setFloat(value);
    return result;
}

CmVariant intVariant(int64 value)
{
    CmVariant result;
    result.setInt(value);
    return result;
}

CmVariant apply(int32 op, const CmVariant& left, const CmVariant& right)
{
    switch (op) {
    case CmExpression::kAdd:
        return floatVariant(left.getFloat() + right.getFloat());
    case CmExpression::kSubtract:
        return floatVariant(left.getFloat() - right.getFloat());
    case CmExpression::kMultiply:
        return floatVariant(left.getFloat() * right.getFloat());
    case CmExpression::kDivide: {
        double divisor = right.getFloat();
        // Dividing by zero gives 0 rather than an infinity or NaN that would spread through the
        // rest of the tree.
        return floatVariant(divisor == 0 ? 0 : left.getFloat() / divisor);
    }
    case CmExpression::kGreater:
        // Ordering follows CmVariant::compare, so two 8-bit texts are ranked as texts even if they
        // look like numbers.
        return intVariant(left.compare(&right) > 0);
    case CmExpression::kLess:
        return intVariant(left.compare(&right) < 0);
    case CmExpression::kEqual:
        return intVariant(left.isEqual(&right));
    case CmExpression::kNotEqual:
        return intVariant(!left.isEqual(&right));
    case CmExpression::kAnd:
        // Truth is judged on the truncated integer: a float of 0.5 becomes 0 and counts as false.
        return intVariant(left.getInt() != 0 && right.getInt() != 0);
    case CmExpression::kOr:
        return intVariant(left.getInt() != 0 || right.getInt() != 0);
    default:
        return intVariant(0);
    }
}

} // namespace

CmBinaryExpression::CmBinaryExpression(const CmVariant& left, int32 code, const CmVariant& right)
    : m_op(code)
    , m_left(std::make_unique<CmValueExpression>(left))
    , m_right(std::make_unique<CmValueExpression>(right))
{
}

void CmBinaryExpression::setOperands(std::unique_ptr<CmExpression> left,
    std::unique_ptr<CmExpression> right)
{
    m_left = std::move(left);
    m_right = std::move(right);
}

CmVariant CmBinaryExpression::evaluate(void* context) const
{
    if (!hasOperands())
        return intVariant(0);
    // Both operands are evaluated, also for the logical operators.
    CmVariant left = m_left->evaluate(context);
    CmVariant right = m_right->evaluate(context);
    return apply(m_op, left, right);
}

void CmBinaryExpression::getText(String& text) const
{
    text.assign(m_op >= kAdd && m_op <= kOr ? operatorText(m_op) : "");
}

CmExpression* CmBinaryExpression::clone() const
{
    // cloneEmpty is virtual so that the copy of a derived node keeps its class and thus its extra
    // operators. A missing operand stays missing in the copy.
    CmBinaryExpression* copy = cloneEmpty();
    copy->setOperands(std::unique_ptr<CmExpression>(m_left ? m_left->clone() : nullptr),
        std::unique_ptr<CmExpression>(m_right ? m_right->clone() : nullptr));
    return copy;
}

bool CmBinaryExpression::accept(CmExpressionVisitor& visitor)
{
    return visitor.visitOperation(*this);
}

} // namespace Quillmark

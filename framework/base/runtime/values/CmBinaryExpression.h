#pragma once

#include "base/runtime/values/CmExpression.h"

#include <memory>

namespace Quillmark {

// An operator node of codes kAdd to kOr over two operands. With an operand missing, or an
// operator it does not know, it evaluates to the int64 0.
class CmBinaryExpression : public CmExpression {
public:
    explicit CmBinaryExpression(int32 code)
        : m_op(code)
    {
    }
    // Each operand becomes a value leaf holding a copy of the variant.
    CmBinaryExpression(const CmVariant& left, int32 code, const CmVariant& right);

    int32 op() const { return m_op; }
    // Takes over the operands, deleting those held before.
    void setOperands(std::unique_ptr<CmExpression> left, std::unique_ptr<CmExpression> right);

    CmVariant evaluate(void* context) const override;
    // The operator text of codes kAdd to kOr; the empty text for every other code.
    void getText(String& text) const override;
    [[nodiscard]] CmExpression* clone() const override;
    bool accept(CmExpressionVisitor& visitor) override;
    CmExpression* getLeft() const override { return m_left.get(); }
    CmExpression* getRight() const override { return m_right.get(); }

protected:
    // A new node of the same class and code without operands.
    virtual CmBinaryExpression* cloneEmpty() const { return new CmBinaryExpression(m_op); }
    bool hasOperands() const { return m_op != kNone && m_left && m_right; }

private:
    int32 m_op;
    std::unique_ptr<CmExpression> m_left;
    std::unique_ptr<CmExpression> m_right;
};

} // namespace Quillmark

/*
 * Implements the leaf of an expression tree: evaluate ignores the context and returns a copy of
 * the held variant, and clone makes an independent leaf.
 */
#include "base/runtime/values/CmValueExpression.h"

#include "base/runtime/values/CmExpressionVisitor.h"

namespace Quillmark {

CmVariant CmValueExpression::evaluate(void*) const
{
    return CmVariant(m_value);
}

void CmValueExpression::getText(String& text) const
{
    m_value.toString(text);
}

CmExpression* CmValueExpression::clone() const
{
    return new CmValueExpression(m_value);
}

bool CmValueExpression::accept(CmExpressionVisitor& visitor)
{
    return visitor.visitValue(*this);
}

} // namespace Quillmark

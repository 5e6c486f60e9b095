#pragma once

namespace Quillmark {

class CmBinaryExpression;
class CmValueExpression;

// Visits the nodes of an expression tree: each node calls the operation for its kind
// from accept, which answers what the operation answers.
class CmExpressionVisitor {
public:
    virtual ~CmExpressionVisitor() = default;

    virtual bool visitValue(CmValueExpression& expression) = 0;
    // Operator nodes, text expressions included.
    virtual bool visitOperation(CmBinaryExpression& expression) = 0;
};

} // namespace Quillmark

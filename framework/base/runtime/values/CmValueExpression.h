#pragma once

#include "base/runtime/values/CmExpression.h"

namespace Quillmark {

// A leaf holding an owned copy of a variant.
class CmValueExpression : public CmExpression {
public:
    explicit CmValueExpression(const CmVariant& value) { m_value.assign(value); }

    const CmVariant& value() const { return m_value; }

    // An owned copy of the value.
    CmVariant evaluate(void* context) const override;
    // The value's text; text stays unchanged when the value has no text form.
    void getText(String& text) const override;
    [[nodiscard]] CmExpression* clone() const override;
    bool accept(CmExpressionVisitor& visitor) override;

private:
    CmVariant m_value;
};

} // namespace Quillmark

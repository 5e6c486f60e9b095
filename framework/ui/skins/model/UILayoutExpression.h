#pragma once

#include "base/core/object/Types.h"

#include <string_view>

namespace Quillmark {

class Rect;
class UIViewElement;

// The evaluator of a layout expression: up to four comma-separated components (x, y,
// width, height), each numbers and references joined by "+", "-", "*" and "/" applied
// strictly left to right in 32-bit integers. A component that starts with "-" is a plain
// signed number. References: a measure of the owner ("left", "top", "right", "bottom",
// "width", "height"), "scheme." and a metric of the default scheme, "def." and an integer
// define of the skin's definitions, or the name of a view element of the owner's template,
// a dot and one of its measures (that element's own expression is resolved first, one
// level deeper). Names that match nothing count 0.
class UILayoutExpression {
public:
    UILayoutExpression(const UIViewElement& owner, int32 depth)
        : m_owner(owner)
        , m_depth(depth)
    {
    }

    // result = x, y, x + width, y + height. False for an empty text, a depth above the
    // view element's kMaxDepth, or a referenced element whose own expression cannot be
    // resolved at the next depth.
    bool evaluate(const char8* text, Rect& result) const;

private:
    bool evaluateComponent(std::string_view text, int32& value) const;
    bool evaluateOperand(std::string_view operand, int32& value) const;
    bool evaluateReference(std::string_view reference, int32& value) const;
    int32 definitionValue(std::string_view name) const;

    const UIViewElement& m_owner;
    int32 m_depth;
};

} // namespace Quillmark

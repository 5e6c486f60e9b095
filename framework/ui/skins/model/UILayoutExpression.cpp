#include "ui/skins/model/UILayoutExpression.h"

#include "ui/graphics/types/URect.h"
#include "ui/skins/elements/document/UIDefineElement.h"
#include "ui/skins/model/UIRootElement.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/scheme/UScheme.h"

#include <cctype>
#include <string>

namespace Quillmark {

namespace {

constexpr int32 kLayoutComponents = 4;

// Layout arithmetic wraps around in 32 bits.
int32 wrappedLayoutValue(int64 value) { return static_cast<int32>(static_cast<uint32>(value)); }

bool isLayoutOperator(char8 c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

std::string_view trimmedLayoutText(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

int32 firstDecimalIn(std::string_view text)
{
    int32 value = 0;
    SkinSyntax::parseDecimal(std::string(text).c_str(), value);
    return value;
}

int32 applyLayoutOperator(char8 op, int32 accumulator, int32 value)
{
    switch (op) {
    case '+': return wrappedLayoutValue(int64(accumulator) + value);
    case '-': return wrappedLayoutValue(int64(accumulator) - value);
    case '*': return wrappedLayoutValue(int64(accumulator) * value);
    default: return value == 0 ? accumulator : wrappedLayoutValue(int64(accumulator) / value);
    }
}

int32 defaultSchemeMetric(std::string_view name)
{
    IViewApplication* application = viewApplication();
    UScheme* scheme = UScheme::resolve(application ? application->getDefaultScheme() : nullptr);
    int32 index = UScheme::metricKeyIndex(std::string(name).c_str());
    return scheme && index >= 0 ? scheme->getMetric(index) : 0;
}

} // namespace

bool UILayoutExpression::evaluate(const char8* text, Rect& result) const
{
    if (!text || !*text || m_depth > UIViewElement::kMaxDepth)
        return false;
    int32 values[kLayoutComponents] = {};
    int32 count = 0;
    std::string_view rest(text);
    while (count < kLayoutComponents) {
        size_t comma = rest.find(',');
        std::string_view piece = trimmedLayoutText(rest.substr(0, comma));
        if (!piece.empty() && !evaluateComponent(piece, values[count++]))
            return false;
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    result = Rect(values[0], values[1], wrappedLayoutValue(int64(values[0]) + values[2]),
        wrappedLayoutValue(int64(values[1]) + values[3]));
    return true;
}

bool UILayoutExpression::evaluateComponent(std::string_view text, int32& value) const
{
    if (text.front() == '-') {
        value = firstDecimalIn(text);
        return true;
    }
    int32 accumulator = 0;
    char8 pending = '+';
    size_t at = 0;
    while (at < text.size()) {
        // Of several operator characters in a row only the first counts.
        while (at < text.size() && isLayoutOperator(text[at]))
            ++at;
        size_t end = at;
        while (end < text.size() && !isLayoutOperator(text[end]))
            ++end;
        std::string_view operand = trimmedLayoutText(text.substr(at, end - at));
        if (!operand.empty()) {
            int32 operandValue = 0;
            if (!evaluateOperand(operand, operandValue))
                return false;
            accumulator = applyLayoutOperator(pending, accumulator, operandValue);
            // An empty operand leaves the pending operator as it was.
            if (end < text.size())
                pending = text[end];
        }
        at = end;
    }
    value = accumulator;
    return true;
}

bool UILayoutExpression::evaluateOperand(std::string_view operand, int32& value) const
{
    if (std::isalpha(static_cast<unsigned char>(operand.front())))
        return evaluateReference(operand, value);
    value = firstDecimalIn(operand);
    return true;
}

bool UILayoutExpression::evaluateReference(std::string_view reference, int32& value) const
{
    size_t dot = reference.find('.');
    if (dot == std::string_view::npos) {
        value = m_owner.getMeasure(std::string(reference).c_str());
        return true;
    }
    std::string prefix(reference.substr(0, dot));
    std::string name(reference.substr(dot + 1));
    value = 0;
    if (prefix == "scheme") {
        value = defaultSchemeMetric(name);
        return true;
    }
    if (prefix == "def") {
        value = definitionValue(name);
        return true;
    }
    UIElement* scope = m_owner.getTemplate();
    auto* found = static_cast<UIViewElement*>(scope ? scope->findView(prefix.c_str(), true) : nullptr);
    if (!found)
        return true;
    if (found != &m_owner && !found->resolveSize(m_depth + 1))
        return false;
    value = found->getMeasure(name.c_str());
    return true;
}

int32 UILayoutExpression::definitionValue(std::string_view name) const
{
    auto* root = static_cast<UIRootElement*>(m_owner.findAncestor(UIRootElement::kKind));
    UIElement* definitions = root ? root->getDefinitions() : nullptr;
    UIElement* define = definitions ? definitions->findChild(std::string(name).c_str(), UIDefineElement::kKind) : nullptr;
    return define ? static_cast<UIDefineElement*>(define)->value : 0;
}

} // namespace Quillmark

#include "ui/skins/model/UIViewElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/elements/UIDefineElement.h"
#include "ui/skins/model/UIRootElement.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/skins/syntax/SkinWordTables.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/scheme/UScheme.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace Quillmark {

namespace {

constexpr int32 kTemplateKind = 46;

// Sums of skin values wrap around instead of overflowing.
int32 wrapped(int64 value) { return static_cast<int32>(value); }

int32 measureOf(const UIViewElement& element, std::string_view word)
{
    if (word == "left")
        return element.origin.x;
    if (word == "top")
        return element.origin.y;
    if (word == "right")
        return wrapped(int64(element.origin.x) + element.width);
    if (word == "bottom")
        return wrapped(int64(element.origin.y) + element.height);
    if (word == "width")
        return element.width;
    if (word == "height")
        return element.height;
    return 0;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool isOperator(char8 c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

int32 schemeMetric(std::string_view name)
{
    IViewApplication* application = viewApplication();
    UScheme* scheme = application ? application->getDefaultScheme() : nullptr;
    int32 index = UScheme::metricKeyIndex(std::string(name).c_str());
    return scheme && index >= 0 ? scheme->getMetric(index) : 0;
}

UIRootElement* rootOf(const UIElement& element)
{
    const UIElement* top = &element;
    while (top->getParent())
        top = top->getParent();
    return top->getKind() == UIRootElement::kKind ? static_cast<UIRootElement*>(const_cast<UIElement*>(top)) : nullptr;
}

} // namespace

void UIViewElement::resolve()
{
    resolveSize(0);
    UIElement::resolve();
}

void UIViewElement::readAttributes(const CmArray& list)
{
    UIElement::readAttributes(list);
    auto value = [&list](const char8* name) { return SkinAttributes::getAttribute(list, name); };
    Rect rect;
    if (SkinSyntax::parseSize(value("size"), origin, width, height)) {
        // Position and extent are read.
    } else if (SkinSyntax::parseRect(value("rect"), rect)) {
        setRect(rect);
    } else {
        sizeText.assign(value("size") ? value("size") : "");
    }
    if (const char8* attachment = value("attach"))
        attach = uint32(SkinSyntax::parseAttachment(attachment));

    // Reading only: the list is not changed.
    SkinAttributes(const_cast<CmArray&>(list)).readTitle(title);
    const char8* untranslated = value("titleNT");
    if (untranslated && *untranslated)
        translateTitle = false;
    const char16* translatedTip = SkinSyntax::translateSkinText(value("tip"));
    tip.assign(translatedTip ? translatedTip : u"");
    tipId.assign(value("tipexID") ? value("tipexID") : "");
    command.assign(value("command") ? value("command") : "");
    cursor.assign(value("cursor") ? value("cursor") : "");

    const char8* focus = value("focus");
    if (!focus)
        noFocus = false;
    else if (std::strstr(focus, "noRemote")) {
        noFocus = false;
        noRemoteFocus = 1;
    } else {
        noFocus = std::strstr(focus, "no") != nullptr;
        noRemoteFocus = 0;
    }
}

void UIViewElement::writeAttributes(CmArray& list) const
{
    UIElement::writeAttributes(list);
    SkinAttributes attributes(list);
    if (origin.x || origin.y || width || height)
        attributes.setPositionAttribute("size", origin, width, height);
    else
        attributes.setAttribute("size", "");
    String attachment;
    if (attach == SkinWordTables::kAttachAll)
        attachment.assign("all");
    else {
        SkinSyntax::formatStyle(attach, SkinWordTables::kAttachment, attachment);
    }
    attributes.setAttribute("attach", attachment);
    attributes.setAttribute("title", title);
    attributes.setAttribute("tip", tip);
    if (!tipId.isEmpty())
        attributes.setAttribute("tipexID", tipId);
    attributes.setAttribute("command", command);
    attributes.setAttribute("cursor", cursor);
    if (noFocus)
        attributes.setAttribute("focus", "no");
    else if (noRemoteFocus == 1)
        attributes.setAttribute("focus", "noRemote");
}

bool UIViewElement::readBinary(FStreamer& stream)
{
    return UIElement::readBinary(stream) && stream.readInt32(origin.x) && stream.readInt32(origin.y)
        && stream.readInt32(width) && stream.readInt32(height) && stream.readInt32u(attach)
        && title.readFromStream(stream) && tip.readFromStream(stream) && cursor.readFromStream(stream)
        && command.readFromStream(stream);
}

bool UIViewElement::writeBinary(FStreamer& stream) const
{
    return UIElement::writeBinary(stream) && stream.writeInt32(origin.x) && stream.writeInt32(origin.y)
        && stream.writeInt32(width) && stream.writeInt32(height) && stream.writeInt32u(attach)
        && CmString::writeStringToStreamer(title, stream) && CmString::writeStringToStreamer(tip, stream)
        && CmString::writeStringToStreamer(cursor, stream) && CmString::writeStringToStreamer(command, stream);
}

UIElement* UIViewElement::newInstance() const { return new (std::nothrow) UIViewElement; }

UIElement* UIViewElement::getTemplate() const
{
    UIElement* parent = getParent();
    if (parent && parent->getKind() == kTemplateKind)
        return parent;
    return parent ? parent->findAncestor(kTemplateKind) : nullptr;
}

bool UIViewElement::resolveSize(int32 depth)
{
    if (sizeText.isEmpty())
        return true;
    if (depth > kMaxDepth)
        return false;
    // A copy: the evaluation may reach this element again through its references.
    std::string text(sizeText.narrowText());
    Rect rect;
    if (evaluateSize(text.c_str(), rect, depth)) {
        setRect(rect);
        sizeText.assign("");
    }
    return true;
}

int32 UIViewElement::span(int32 low, int32 high) { return wrapped(int64(high) - low); }

void UIViewElement::resolveSpacing(FString& text, UPoint& spacingOrigin, UPoint& spacingSize) const
{
    if (text.isEmpty())
        return;
    Rect result;
    if (evaluateSize(std::string(text.narrowText()).c_str(), result, 0)) {
        spacingOrigin = Point(result.left, result.top);
        spacingSize = Point(span(result.left, result.right), span(result.top, result.bottom));
    }
    text.assign("");
}

void UIViewElement::readSpacing(const CmArray& list, UPoint& spacingOrigin, UPoint& spacingSize, FString& text)
{
    const char8* value = SkinAttributes::getAttribute(list, "spacing");
    if (SkinSyntax::parseSize(value, spacingOrigin, spacingSize.x, spacingSize.y)) {
        text.assign("");
        return;
    }
    text.assign(value ? value : "");
}

Rect UIViewElement::getSize() const
{
    return Rect(origin.x, origin.y, wrapped(int64(origin.x) + width), wrapped(int64(origin.y) + height));
}

void UIViewElement::setRect(const Rect& rect)
{
    origin.x = rect.left;
    origin.y = rect.top;
    width = span(rect.left, rect.right);
    height = span(rect.top, rect.bottom);
}

int32 UIViewElement::getMeasure(const char8* word) const { return word ? measureOf(*this, word) : 0; }

Rect UIViewElement::getExtent() const
{
    Rect own = getSize();
    if (!own.isEmpty())
        return own;
    TArray<UIElement*> views;
    if (!collectViews(views))
        return own;
    Rect extent = static_cast<UIViewElement*>(views.at(0))->getExtent();
    for (int32 index = 1; index < views.count(); ++index)
        extent.join(static_cast<UIViewElement*>(views.at(index))->getExtent());
    return extent;
}

bool UIViewElement::evaluateReference(std::string_view word, int32& value, int32 depth) const
{
    if (word.starts_with("scheme.")) {
        value = schemeMetric(word.substr(7));
        return true;
    }
    if (word.starts_with("def.")) {
        UIRootElement* root = rootOf(*this);
        UIElement* definitions = root ? root->getDefinitions() : nullptr;
        UIElement* define = definitions ? definitions->findElement(std::string(word.substr(4)).c_str(), UIDefineElement::kKind, false) : nullptr;
        value = define ? static_cast<UIDefineElement*>(define)->value : 0;
        return true;
    }
    size_t dot = word.rfind('.');
    if (dot == std::string_view::npos) {
        value = measureOf(*this, word);
        return true;
    }
    std::string name(word.substr(0, dot));
    UIElement* scope = getTemplate();
    UIElement* found = nullptr;
    if (scope)
        found = scope->getName() == name.c_str() ? scope : scope->findElement(name.c_str(), kKind, true);
    if (!found)
        return false;
    auto* referenced = static_cast<UIViewElement*>(found);
    if (!referenced->resolveSize(depth + 1) || !referenced->sizeText.isEmpty())
        return false;
    value = measureOf(*referenced, word.substr(dot + 1));
    return true;
}

bool UIViewElement::evaluateSize(const char8* text, Rect& result, int32 depth) const
{
    if (!text || !*text || depth > kMaxDepth)
        return false;
    int32 values[4] = {};
    std::string_view rest(text);
    for (int32 part = 0; part < 4; ++part) {
        size_t comma = rest.find(',');
        std::string_view expression = rest.substr(0, comma);
        int64 total = 0;
        char8 pending = '+';
        size_t at = 0;
        while (true) {
            while (at < expression.size() && std::isspace(static_cast<unsigned char>(expression[at])))
                ++at;
            // A term may carry its own sign.
            size_t start = at;
            if (at < expression.size() && expression[at] == '-')
                ++at;
            while (at < expression.size() && !isOperator(expression[at]))
                ++at;
            std::string_view term = trimmed(expression.substr(start, at - start));
            int64 operand = 0;
            if (!term.empty()) {
                bool negative = term.front() == '-';
                std::string_view body = trimmed(negative ? term.substr(1) : term);
                if (!body.empty() && std::isdigit(static_cast<unsigned char>(body.front()))) {
                    // Digits beyond the integer range saturate.
                    for (char8 c : body) {
                        if (!std::isdigit(static_cast<unsigned char>(c)))
                            break;
                        operand = std::min<int64>(operand * 10 + (c - '0'), INT32_MAX);
                    }
                } else {
                    int32 value = 0;
                    if (!evaluateReference(body, value, depth))
                        return false;
                    operand = value;
                }
                if (negative)
                    operand = -operand;
            }
            switch (pending) {
            case '+': total += operand; break;
            case '-': total -= operand; break;
            case '*': total *= operand; break;
            case '/':
                if (operand != 0)
                    total /= operand;
                break;
            }
            total = wrapped(total);
            if (at >= expression.size())
                break;
            pending = expression[at++];
        }
        values[part] = wrapped(total);
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    result = Rect(values[0], values[1], wrapped(int64(values[0]) + values[2]), wrapped(int64(values[1]) + values[3]));
    return true;
}

} // namespace Quillmark

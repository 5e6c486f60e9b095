/*
 * Carries a view element from skin attributes to a settled rectangle and back out to attributes or
 * a binary stream. readAttributes fills the plain fields, or keeps a size that is not numeric as
 * text. resolve later evaluates that text through resolveSize and evaluateLayoutExpression, and
 * setRect stores the result. The rarely set texts share one record, reached only through
 * storeText, textOf and resolveSize, which may be null at any time before the first text that is
 * not empty.
 */
#include "ui/skins/model/UIViewElement.h"

#include "base/core/streams/FStreamer.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/text/CmString.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UILayoutExpression.h"
#include "ui/skins/syntax/SkinAttributes.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/skins/syntax/SkinWordTables.h"

#include <array>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace Quillmark {

namespace {

constexpr int32 kTemplateKind = int32(UIElementKind::Template);

// Sums of skin values wrap around instead of overflowing.
int32 wrapped(int64 value) { return static_cast<int32>(value); }

// The attributes a view element reads, its name and data with them, found in one pass
// (kViewAttributeNames, same order).
enum class ViewAttribute { kName,
    kData,
    kSize,
    kRect,
    kAttach,
    kTitle,
    kTitleNT,
    kTip,
    kTipexID,
    kCommand,
    kCursor,
    kFocus };
constexpr size_t kViewAttributeCount = 12;
// The position of a name is its ViewAttribute number, so both lists and the count must change
// together. A name left out would shift the ones after it and give readAttributes the wrong
// values.
constexpr std::array<std::string_view, kViewAttributeCount> kViewAttributeNames
    = { "name", "data", "size", "rect", "attach", "title", "titleNT", "tip", "tipexID", "command", "cursor", "focus" };

// Right and bottom are derived from origin and extent: x 10 with width 30 gives right 40. An
// unknown word gives 0, which a caller cannot tell from a measure that really is 0.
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

} // namespace

// The getters, setters and stream code name a field by a member pointer into this record, so a
// further text needs a member here and a pair of accessors.
struct UIViewElement::Texts {
    FString sizeText;
    FString tip;
    FString tipId;
    FString command;
    FString cursor;
};

UIViewElement::UIViewElement() = default;

// Defined here, where Texts is a complete type, because unique_ptr needs the full type to delete
// the record.
UIViewElement::~UIViewElement() = default;

String UIViewElement::textOf(TextField field) const { return m_texts ? String(m_texts.get()->*field) : String(); }

// An empty text makes no record, but it does clear the field when a record exists. Once made, the
// record stays until the element is destroyed.
void UIViewElement::storeText(TextField field, const ConstString& text)
{
    if (!m_texts) {
        if (text.isEmpty())
            return;
        m_texts = std::make_unique<Texts>();
    }
    (m_texts.get()->*field).assign(text);
}

void UIViewElement::storeText(TextField field, const char8* value)
{
    // With a record present, a missing value is passed on as empty, so that reading attributes
    // again clears the old text.
    if (m_texts || (value && *value))
        storeText(field, ConstString(value ? value : ""));
}

bool UIViewElement::readText(TextField field, FStreamer& stream)
{
    // Read into a local first: the stream moves past the text even when it is empty and nothing is
    // stored, and a failed read leaves the field as it was.
    FString text;
    if (!text.readFromStream(stream))
        return false;
    storeText(field, text);
    return true;
}

String UIViewElement::getSizeText() const { return textOf(&Texts::sizeText); }

void UIViewElement::setSizeText(const String& text) { storeText(&Texts::sizeText, text); }

String UIViewElement::getTip() const { return textOf(&Texts::tip); }

void UIViewElement::setTip(const String& text) { storeText(&Texts::tip, text); }

String UIViewElement::getTipId() const { return textOf(&Texts::tipId); }

void UIViewElement::setTipId(const String& text) { storeText(&Texts::tipId, text); }

String UIViewElement::getCommand() const { return textOf(&Texts::command); }

void UIViewElement::setCommand(const String& text) { storeText(&Texts::command, text); }

String UIViewElement::getCursor() const { return textOf(&Texts::cursor); }

void UIViewElement::setCursor(const String& text) { storeText(&Texts::cursor, text); }

void UIViewElement::resolve()
{
    resolveSize(0);
    UIElement::resolve();
}

void UIViewElement::readAttributes(const XmlTagAttributes& list)
{
    static constexpr SkinAttributes::NameSet kNameSet { kViewAttributeNames };
    std::array<const char8*, kViewAttributeCount> values;
    SkinAttributes::getAttributes(list, kNameSet, values);
    auto value = [&values](ViewAttribute attribute) { return values[size_t(attribute)]; };
    auto text = [&value](ViewAttribute attribute) { return value(attribute) ? value(attribute) : ""; };
    takeNameAndData(value(ViewAttribute::kName), value(ViewAttribute::kData));
    Rect rect;
    // The first form that parses wins, so "rect" is looked at only when "size" is not numeric.
    if (SkinSyntax::parseSize(value(ViewAttribute::kSize), origin, width, height)) {
        // Position and extent are read.
    } else if (SkinSyntax::parseRect(value(ViewAttribute::kRect), rect)) {
        setRect(rect);
    } else {
        // A missing "size" counts as empty here and makes no record; any other text waits for
        // resolveSize.
        storeText(&Texts::sizeText, text(ViewAttribute::kSize));
    }
    if (const char8* attachment = value(ViewAttribute::kAttach))
        attach = uint32(SkinSyntax::parseAttachment(attachment));

    SkinAttributes::readTitle(value(ViewAttribute::kTitle), value(ViewAttribute::kTitleNT), title);
    const char8* untranslated = value(ViewAttribute::kTitleNT);
    // Only a "titleNT" with characters in it turns translation off; a missing or empty one leaves
    // the flag alone.
    if (untranslated && *untranslated)
        translateTitle = false;
    const char16* translatedTip = SkinSyntax::translateSkinText(value(ViewAttribute::kTip));
    // The same rule as in storeText for char8 values, written out because the translated tip is
    // char16.
    if (m_texts || translatedTip)
        storeText(&Texts::tip, ConstString(translatedTip ? translatedTip : u""));
    storeText(&Texts::tipId, text(ViewAttribute::kTipexID));
    storeText(&Texts::command, text(ViewAttribute::kCommand));
    storeText(&Texts::cursor, text(ViewAttribute::kCursor));

    const char8* focus = value(ViewAttribute::kFocus);
    if (!focus)
        noFocus = false;
    else if (std::strstr(focus, "noRemote")) {
        noFocus = false;
        noRemoteFocus = 1;
    } else {
        // The test for "noRemote" has to come first, since that word contains "no" as well and
        // would otherwise forbid focus altogether.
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
    // The full set of flags is written as one word; other values are spelled from the attachment
    // word table.
    if (attach == SkinWordTables::kAttachAll)
        attachment.assign("all");
    else {
        SkinSyntax::formatStyle(attach, SkinWordTables::kAttachment, attachment);
    }
    attributes.setAttribute("attach", attachment);
    attributes.setAttribute("title", title);
    attributes.setAttribute("tip", getTip());
    const String tipId = getTipId();
    if (!tipId.isEmpty())
        attributes.setAttribute("tipexID", tipId);
    attributes.setAttribute("command", getCommand());
    attributes.setAttribute("cursor", getCursor());
    // One word at most is written, and noFocus takes precedence over noRemoteFocus.
    if (noFocus)
        attributes.setAttribute("focus", "no");
    else if (noRemoteFocus == 1)
        attributes.setAttribute("focus", "noRemote");
}

bool UIViewElement::readBinary(FStreamer& stream)
{
    // The chain stops at the first failed read, and the fields read until then keep their new
    // values. The order must match writeBinary exactly, with cursor before command. The size text,
    // the tipex id and the focus flags are not in this form.
    return UIElement::readBinary(stream) && stream.readInt32(origin.x) && stream.readInt32(origin.y)
        && stream.readInt32(width) && stream.readInt32(height) && stream.readInt32u(attach)
        && title.readFromStream(stream) && readText(&Texts::tip, stream) && readText(&Texts::cursor, stream)
        && readText(&Texts::command, stream);
}

bool UIViewElement::writeBinary(FStreamer& stream) const
{
    // Unset texts are still written, as empty strings, so that the sequence readBinary expects
    // stays complete.
    return UIElement::writeBinary(stream) && stream.writeInt32(origin.x) && stream.writeInt32(origin.y)
        && stream.writeInt32(width) && stream.writeInt32(height) && stream.writeInt32u(attach)
        && CmString::writeStringToStreamer(title, stream) && CmString::writeStringToStreamer(getTip(), stream)
        && CmString::writeStringToStreamer(getCursor(), stream) && CmString::writeStringToStreamer(getCommand(), stream);
}

// Answers null when memory runs out instead of throwing, so callers have to check the result.
UIElement* UIViewElement::newInstance() const { return new (std::nothrow) UIViewElement; }

UIElement* UIViewElement::getTemplate() const
{
    UIElement* parent = getParent();
    // The parent itself is tested before the search goes on from it. An element without a parent
    // has no template and gives null.
    if (parent && parent->getKind() == kTemplateKind)
        return parent;
    return parent ? parent->findAncestor(kTemplateKind) : nullptr;
}

bool UIViewElement::resolveSize(int32 depth)
{
    // Tested before the depth, so an element whose size is already settled answers true however
    // deep the reference chain is.
    if (!m_texts || m_texts->sizeText.isEmpty())
        return true;
    // Depth 10 is still evaluated and depth 11 is refused. This stops sizes that refer to each
    // other in a circle; the text is kept.
    if (depth > kMaxDepth)
        return false;
    // A copy: the evaluation may reach this element again through its references.
    std::string text(m_texts->sizeText.narrowText());
    Rect rect;
    if (evaluateLayoutExpression(text.c_str(), rect, depth)) {
        setRect(rect);
        // The empty text marks the size as settled, so later calls return at once. A text that
        // could not be evaluated stays and is tried again next time.
        m_texts->sizeText.assign("");
    }
    return true;
}

// The difference is taken in 64 bits and then cut to 32: low -2147483648 and high 1 give
// 2147483649, which wraps to -2147483647.
int32 UIViewElement::span(int32 low, int32 high) { return wrapped(int64(high) - low); }

void UIViewElement::resolveSpacing(FString& text, UPoint& spacingOrigin, UPoint& spacingSize) const
{
    if (text.isEmpty())
        return;
    Rect result;
    // The temporary string lives until the call returns, which keeps the character pointer valid.
    // On failure origin and size stay as they were.
    if (evaluateLayoutExpression(std::string(text.narrowText()).c_str(), result, 0)) {
        spacingOrigin = Point(result.left, result.top);
        spacingSize = Point(span(result.left, result.right), span(result.top, result.bottom));
    }
    // Unlike resolveSize, this drops a text that failed too, so it is not tried a second time.
    text.assign("");
}

void UIViewElement::readSpacing(const XmlTagAttributes& list, UPoint& spacingOrigin, UPoint& spacingSize, FString& text)
{
    const char8* value = SkinAttributes::getAttribute(list, "spacing");
    if (SkinSyntax::parseSize(value, spacingOrigin, spacingSize.x, spacingSize.y)) {
        // A text left from an earlier read would make resolveSpacing overwrite the numbers just
        // read.
        text.assign("");
        return;
    }
    text.assign(value ? value : "");
}

Rect UIViewElement::getSize() const
{
    return Rect(origin.x, origin.y, wrapped(int64(origin.x) + width), wrapped(int64(origin.y) + height));
}

// Left 10 and right 110 give x 10 and width 100; reversed edges give a negative extent. Because
// span and getSize wrap the same way, getSize returns exactly the edges stored here.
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
    // With no views below it, the element answers its own empty rectangle, which still carries its
    // origin.
    if (!collectViews(views))
        return own;
    // The union starts from the first view and not from the own rectangle, whose origin would
    // otherwise stretch it. Edges are joined as they stand, without adding this element's origin:
    // 0, 0, 40, 20 and 30, 10, 90, 50 give 0, 0, 90, 50.
    Rect extent = static_cast<UIViewElement*>(views.at(0))->getExtent();
    for (int32 index = 1; index < views.count(); ++index)
        extent.join(static_cast<UIViewElement*>(views.at(index))->getExtent());
    return extent;
}

bool UIViewElement::evaluateLayoutExpression(const char8* text, Rect& result, int32 depth) const
{
    return UILayoutExpression(*this, depth).evaluate(text, result);
}

} // namespace Quillmark

#pragma once

#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"
#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"

#include <memory>

namespace Quillmark {

// The element of every tag that makes a view (the "view" kind and all kinds derived from
// it): position, extent, attachment, title, tip, command, cursor and focus rules. A size
// that was not four numbers is kept as text and evaluated by the resolve pass.
class UIViewElement : public UIElement {
public:
    static constexpr int32 kKind = int32(UIElementKind::View);

    // Attachment flags.
    static constexpr uint32 kAttachLeft = 0x100;
    static constexpr uint32 kAttachTop = 0x200;
    static constexpr uint32 kAttachRight = 0x400;
    static constexpr uint32 kAttachBottom = 0x800;
    static constexpr uint32 kAttachAll = 0xF00;

    // Deepest nesting of size references.
    static constexpr int32 kMaxDepth = 10;

    UIViewElement();
    ~UIViewElement() override;

    // The base attributes, then position and extent ("size", else "rect", else the size
    // text kept for resolve), "attach", the title ("title" translated, else "titleNT" as
    // it is), "tip", "tipexID", "command", "cursor" and "focus".
    void readAttributes(const XmlTagAttributes& list) override;
    // The same attributes back: "size" empty when position and extent are all 0,
    // "tipexID" only when set, "focus" only when it forbids something.
    void writeAttributes(CmArray& list) const override;
    // resolveSize at depth 0, then the children.
    void resolve() override;
    // The base form, then position, extent, attach, title, tip, cursor and command.
    bool readBinary(FStreamer& stream) override;
    bool writeBinary(FStreamer& stream) const override;
    [[nodiscard]] UIElement* newInstance() const override;
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || UIElement::isKindOf(kind); }

    // The template this element belongs to: the nearest enclosing template; a template
    // answers itself.
    virtual UIElement* getTemplate() const;
    // Evaluates a held size text: true at once without one; false above kMaxDepth;
    // otherwise true, and position and extent are taken from the result when it could be
    // evaluated (the text is emptied then).
    virtual bool resolveSize(int32 depth);

    // left = x, top = y, right = x + width, bottom = y + height.
    Rect getSize() const;
    void setRect(const Rect& rect);
    void setTitle(const String& text) { title = text; }
    // "left", "top", "right", "bottom", "width", "height" of the own size; 0 for other words.
    int32 getMeasure(const char8* word) const;
    // The rectangle the view will cover: its own size when not empty, else the union of
    // the extents of its nearest view-element descendants.
    Rect getExtent() const;

    // Evaluates a layout expression owned by this element (UILayoutExpression) into
    // left, top, right, bottom.
    bool evaluateLayoutExpression(const char8* text, Rect& result, int32 depth) const;

    // The texts that few views set: the size text that resolve evaluates, the tip, the tipex
    // id, the command and the cursor. They are kept in a record of their own, made when one
    // of them is set, so that the common element is small and cheap to make and to free; the
    // getters answer copies, empty while unset.
    String getSizeText() const;
    void setSizeText(const String& text);
    String getTip() const;
    void setTip(const String& text);
    String getTipId() const;
    void setTipId(const String& text);
    String getCommand() const;
    void setCommand(const String& text);
    String getCursor() const;
    void setCursor(const String& text);

    UPoint origin;
    int32 width = 0;
    int32 height = 0;
    uint32 attach = 0;
    int32 noRemoteFocus = 0;
    FString title;
    bool noFocus = false;
    bool translateTitle = true;

protected:
    // high - low, wrapping around instead of overflowing.
    static int32 span(int32 low, int32 high);
    // Evaluates a spacing text when there is one: origin takes left and top, size the width
    // and height of the result. The text is emptied either way.
    void resolveSpacing(FString& text, UPoint& origin, UPoint& size) const;
    // Reads "spacing" of list: four numbers into origin (x, y) and size (width, height);
    // any other value goes to text for resolveSpacing, origin and size staying as they
    // were. Without "spacing" text is emptied.
    static void readSpacing(const XmlTagAttributes& list, UPoint& origin, UPoint& size, FString& text);

private:
    struct Texts;
    using TextField = FString Texts::*;

    String textOf(TextField field) const;
    // Stores text into field, making the record only for a text that is not empty.
    void storeText(TextField field, const ConstString& text);
    // The same for an attribute's value (null when missing), without a view made of an empty one.
    void storeText(TextField field, const char8* value);
    bool readText(TextField field, FStreamer& stream);

    std::unique_ptr<Texts> m_texts;
};

} // namespace Quillmark

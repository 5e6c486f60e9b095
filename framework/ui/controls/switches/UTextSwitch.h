#pragma once

#include "base/core/object/IPtr.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/text/UFont.h"

namespace Quillmark {

class UColor;
class UTextEdit;

// A film-strip switch that shows a title, the view's name, in its own font over the image
// or, without one, over a button face drawn by the scheme. "autowidth" sizes its width to
// the title; the text offset moves the title. The title value holds the title for editing:
// with "edit" a double click opens a text edit over the switch, and when that edit closes
// it is removed in a later idle pass and its text becomes the title.
class UTextSwitch : public USwitch {
    QM_CLASS(UTextSwitch, USwitch)
public:
    // Alignment bits of drawString.
    static constexpr int32 kAlignLeft = 0x1;
    static constexpr int32 kAlignTop = 0x10;
    // The room beside the title: centred, or aligned to an edge.
    static constexpr int32 kCentredMargin = 25;
    static constexpr int32 kAlignedMargin = 10;
    // The message the switch posts itself to remove its title editor.
    static constexpr const char8* kRemoveEditControl = "Remove EditControl";

    UTextSwitch() = default;
    // Its own on/off value; with "dragtransparent" the title takes the scheme's label colour.
    UTextSwitch(const URect& size, UBitmap* image, const char16* title, int32 style);
    // value null: its own on/off value.
    UTextSwitch(const URect& size, UBitmap* image, const char16* title, int32 style, UValue* value);
    // The title is titleValue's text.
    UTextSwitch(const URect& size, UBitmap* image, int32 style, UValue* value, UStringValue* titleValue);
    // Shares the title value; the copy has no title editor.
    UTextSwitch(const UTextSwitch& other);
    ~UTextSwitch() override;

    [[nodiscard]] CmObject* clone() const override { return new UTextSwitch(*this); }

    // The title's width in the switch's font.
    virtual int32 getTitleWidth();
    virtual void drawTitle(UDrawPort& port, const URect& rect, const UColor& color);

    // The closing of the title editor posts its removal.
    void notify(CmObject* sender, int32 message) override;
    // kRemoveEditControl removes the title editor and takes its text as the title.
    int32 handleMessage(FMessage& message) override;
    bool draw(const URect& update) override;
    // With "edit" a double click opens the title editor; while it is open clicks go to it.
    bool onMouseDown(UPoint& p) override;
    // A new title is drawn at once; with "autowidth" the width follows it.
    void setName(const char16* name) override;
    // The width the title needs, with "autowidth" exactly, else at least; the arguments are
    // not used.
    bool autoSize(int32 extraWidth, int32 extraHeight) override;

    // Takes effect at the next draw and the next autoSize.
    void setTextOffset(const UPoint& offset) { m_textOffset = Point(offset.x, offset.y); }
    void setAlignment(int32 alignment) { m_alignment = alignment; }
    int32 getAlignment() const { return m_alignment; }
    UFont& getFont() { return m_font; }
    UStringValue* getTitleValue() const { return m_titleValue.get(); }
    // The open title editor, or null.
    UTextEdit* getTitleEditor() const { return m_editor; }

private:
    void start(const char16* title);
    void resetFont();
    bool isLit();
    void drawFaceWithoutImage(UDrawPort& port, bool lit, UColor& titleColor);
    void openTitleEditor();
    void removeTitleEditor();

    UFont m_font;
    Point m_textOffset;
    IPtr<UStringValue> m_titleValue;
    // Borrowed: the subview list holds it while it is open.
    UTextEdit* m_editor = nullptr;
    int32 m_alignment = 0;
};

} // namespace Quillmark

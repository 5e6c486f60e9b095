#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class FMessage;
class UValue;

// A text, the view's name, that wraps, can follow a value object, can grow to a maximum
// width and can be copied to the clipboard from its context menu. The style holds the
// label's alignment bits (ULabel::Alignment) and the bits below.
class UTextView : public UView {
    QM_CLASS(UTextView, UView)
public:
    static constexpr int32 kEdit = 0x1000;
    static constexpr int32 kFitString = 0x2000;
    static constexpr int32 kAutoSize = 0x4000;
    // The tag of the context menu's "Copy".
    static constexpr int32 kCopyTag = 1;

    // Runs the modal text editor titled title at rect (view coordinates) on text in font;
    // true, text edited, when confirmed. The controls layer installs it.
    using EditDialogRunner = bool (*)(const URect& rect, const char16* title, const UFont& font, String& text);
    static void setEditDialogRunner(EditDialogRunner runner);

    // The view's scheme's label font. With a value (may be null) the view shows its text
    // and follows it. The frame's size is the least the view takes; maxWidth 0 sets no
    // maximum.
    UTextView(const URect& frame, const char16* text, int32 style, UValue* value, int32 maxWidth);
    // Edit rectangle, font, style, target, value (with a reference of its own) and sizes.
    UTextView(const UTextView& other);
    UTextView& operator=(const UTextView&) = delete;
    ~UTextView() override;

    [[nodiscard]] CmObject* clone() const override { return new UTextView(*this); }

    // A change of the value becomes the view's text.
    void notify(CmObject* sender, int32 message) override;
    // With kEdit only: "ContextMenu" adds "Copy" to the menu being built (2); its
    // "MenuSelect" puts the text on the clipboard (1).
    int32 handleMessage(FMessage& message) override;
    bool draw(const URect& update) override;
    // With kEdit: the text edited in the modal text editor becomes the view's, and the
    // target is told "Text Edit" with "TextView"; true. Without: the view's behaviour.
    bool onMouseDown(UPoint& p) override;
    // A new text is stored and redrawn at once; it does not size the view.
    void setName(const char16* name) override;
    void onSize(const URect& oldClient) override;
    // The text's extent, wrapped to the maximum width when wider, at least the least size;
    // the extra sizes are not used.
    bool autoSize(int32 extraWidth, int32 extraHeight) override;
    virtual void setFont(const UFont& font);

    const UFont& getFont() const { return m_font; }
    int32 getStyle() const { return m_style; }
    UValue* getValue() const { return m_value; }
    // Borrowed; null by default.
    void setTarget(CmObject* target) { m_target = target; }
    // Where the edit dialog opens, in view coordinates; empty (the default): the whole
    // client area.
    void setEditRect(const URect& rect) { m_editRect = rect; }
    const URect& getEditRect() const { return m_editRect; }

private:
    int32 neededHeight(int32 width);

    URect m_editRect;
    UFont m_font;
    int32 m_style;
    CmObject* m_target = nullptr;
    IPtr<UValue> m_value;
    int32 m_minWidth;
    int32 m_minHeight;
    int32 m_maxWidth;
};

} // namespace Quillmark

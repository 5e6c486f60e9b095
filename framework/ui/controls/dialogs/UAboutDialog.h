#pragma once

#include "ui/controls/dialogs/UModalDialog.h"

namespace Quillmark {

class UBitmap;
class UFont;
class UTextView;

// The about box and splash window: one picture (a module bitmap resource or a given
// bitmap) or, without one, the application's name on a plain 400 x 200 area with an
// information line under it that the application may change while the box is up. Run
// modally a click closes it (a press held moves it); a splash window is shown without a
// modal loop and ignores clicks. The information line is one of the window's subviews.
class UAboutDialog : public UModalDialog {
    QM_CLASS(UAboutDialog, UModalDialog)
public:
    // The size of the box without a picture.
    static constexpr int32 kTextBoxWidth = 400;
    static constexpr int32 kTextBoxHeight = 200;
    // The information line's style (left, bottom) and its insets in the text box.
    static constexpr int32 kInfoTextStyle = 0x21;
    static constexpr int32 kInfoInsetLeft = 10;
    static constexpr int32 kInfoInsetTop = 50;
    static constexpr int32 kInfoInsetBottom = 10;
    // The whole style words: plain, with a frame as a splash window, with a frame otherwise.
    static constexpr uint32 kPlainStyle = kAnimated | kClientMovable | kNoErase;
    static constexpr uint32 kFramedSplashStyle = kAnimated | kLookExtra | kNoErase | kFrame | kTitle;
    static constexpr uint32 kFramedStyle = kAnimated | kNoErase | kFrame;
    // The insets of the second addTextView form: left, right, top, bottom by dx or dy.
    static constexpr int32 kInsetLeft = 0x1;
    static constexpr int32 kInsetRight = 0x2;
    static constexpr int32 kInsetTop = 0x10;
    static constexpr int32 kInsetBottom = 0x20;

    // The picture is the module's bitmap resource, or the text box when it does not load.
    UAboutDialog(bool splash, const char16* title, int32 bitmapResourceId, bool withFrame);
    // The picture is bitmap (borrowed), or the text box without one.
    UAboutDialog(bool splash, const char16* title, UBitmap* bitmap, bool withFrame);
    // Copies the window, the splash flag and the default control; no information line.
    UAboutDialog(const UAboutDialog& other);
    UAboutDialog& operator=(const UAboutDialog&) = delete;
    ~UAboutDialog() override;

    [[nodiscard]] CmObject* clone() const override { return new UAboutDialog(*this); }

    // A splash window is shown and drawn at once; another runs modally until it closes.
    void run();
    // The information line's new text, painted at once; nothing without a line.
    void setInfoText(const char16* text);
    // The first image view takes bitmap; a picture of another size resizes the window to it
    // and centres it again. False without an image view.
    bool setPicture(UBitmap* bitmap);
    // Subviews take the press first; then, unless splash, a held button moves the window
    // and a click closes it.
    bool onMouseDown(UPoint& point) override;

    bool isSplash() const { return m_splash; }
    UTextView* getInfoText() const { return m_infoText; }
    // Borrowed; the view belongs to the window as a subview.
    void setInfoTextView(UTextView* view) { m_infoText = view; }

    // A text view at rect with text, style and font (null: the view's own), sized to its
    // content and added to parent; answered borrowed.
    static UTextView* addTextView(UView& parent, const URect& rect, const char16* text, int32 style, const UFont* font);
    // The same over parent's client rectangle inset by dx and dy on the sides insets names.
    static UTextView* addTextView(UView& parent, int32 insets, int32 dx, int32 dy, const char16* text, int32 style,
        const UFont* font);

private:
    void setUp(bool withFrame, UBitmap* bitmap);
    void layOut(UView* image);
    void placeFrame(URect& frame);

    bool m_splash;
    UTextView* m_infoText = nullptr;
};

} // namespace Quillmark

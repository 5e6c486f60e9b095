#pragma once

#include "base/core/object/IPtr.h"
#include "ui/controls/bitmaptext/UBitmapTextDisplay.h"
#include "ui/graphics/UBitmap.h"

namespace Quillmark {

// A bitmap text display that renders its text into an image and shows the image turned,
// for vertical labels. The image is made when the display is first attached and rendered
// again on every change of the value; the text is laid out along the long side first.
class UBitmapRotateTextDisplay : public UBitmapTextDisplay {
    QM_CLASS(UBitmapRotateTextDisplay, UBitmapTextDisplay)
public:
    // Style bits of the turn; the first found in this order wins. kTurnKeep makes the skin
    // choose this class without turning.
    static constexpr uint32 kTurn90 = 0x80000;
    static constexpr uint32 kTurn180 = 0x100000;
    static constexpr uint32 kTurn270 = 0x200000;
    static constexpr uint32 kTurnKeep = 0x400000;
    // Any of the turns: the style of a display that turns its text.
    static constexpr uint32 kTurnMask = kTurn90 | kTurn180 | kTurn270 | kTurnKeep;

    UBitmapRotateTextDisplay() = default;
    UBitmapRotateTextDisplay(const URect& frame, uint32 style, UValue* value, UBitmapFont* font,
        const char16* title, int32 textWidth);
    // Shares the font and the image.
    UBitmapRotateTextDisplay(const UBitmapRotateTextDisplay& other) = default;
    ~UBitmapRotateTextDisplay() override;

    [[nodiscard]] CmObject* clone() const override { return new UBitmapRotateTextDisplay(*this); }

    // A change of the value renders the image again before the display redraws.
    void notify(CmObject* sender, int32 message) override;
    // The image at the client origin.
    bool draw(const URect& update) override;
    // Renders the first image.
    bool attached(UView* parent) override;

    // The text drawn into a bitmap of the layout size and turned; nothing before the
    // display was first attached.
    void renderRotated();
    // Null before the first attachment.
    UBitmap* getRotatedImage() const { return m_rotated.get(); }

private:
    // The turn of the style in degrees.
    float getTurn();

    IPtr<UBitmap> m_rotated;
};

} // namespace Quillmark

#pragma once

#include "ui/controls/switches/USwitchBase.h"

namespace Quillmark {

class UDrawPort;

// A push button without film strip, drawn with the colour scheme: a flat face with a 3-D
// frame, the image drawn whole and the title (the view's name). With "rollover" and
// "nodraw" it is a tool-bar button whose face and frame show only while the pointer is
// over it, or while it is pressed or on. Clicks, keys and values behave as the base's.
class UTransparentButton : public USwitchBase {
    QM_CLASS(UTransparentButton, USwitchBase)
public:
    // Named colour of the hovered face, and the face without it.
    static constexpr const char8* kRolloverColorName = "rolloverButton";
    static constexpr uint32 kRolloverFace = 0xFFEBEBEB;
    // The image's distance from the left edge beside a title, and the title's from the image.
    static constexpr int32 kImageIndent = 3;
    static constexpr int32 kTitleIndent = 3;

    UTransparentButton() = default;
    UTransparentButton(const URect& size, UBitmap* image, int32 style);
    UTransparentButton(const URect& size, const char16* title, int32 style);
    // value null: its own on/off value; title may be null.
    UTransparentButton(const URect& size, UValue* value, UBitmap* image, int32 style, const char16* title);
    UTransparentButton(const UTransparentButton& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UTransparentButton(*this); }

    bool draw(const URect& update) override;
    // With an image, a title or "nodraw"; otherwise unless "dragtransparent".
    bool isInteractive() override;

private:
    void drawFace(UDrawPort& port, const URect& client, bool active);
    void drawImage(UDrawPort& port, const URect& client, bool hasTitle, bool lit);
    void drawTitle(UDrawPort& port, const URect& client);
};

} // namespace Quillmark

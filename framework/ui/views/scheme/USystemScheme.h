#pragma once

#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

// The scheme of the stand-alone application whose colours follow the system colours: it
// draws check boxes and radio buttons as platform controls, gives the "message" font for
// "data" and "smalldata", and draws the "framebottom" lines of a sunken frame in
// "windowback".
class USystemScheme : public UScheme {
    QM_CLASS(USystemScheme, UScheme)
public:
    // The name the constructor registers the scheme under.
    static constexpr const char8* kName = "system";

    // Hands a named scheme to the application's registry of named schemes.
    using NamedSchemeRegistry = void (*)(const char8* name, UScheme* scheme);

    // Registers the new scheme as kName with the installed registry.
    USystemScheme();
    // Copies the frame-drawing flag; the copy is not registered.
    USystemScheme(const USystemScheme& other);

    [[nodiscard]] CmObject* clone() const override { return new USystemScheme(*this); }

    // While a sunken frame is drawn "framebottom" reads as "windowback".
    const UColor& getColor(int32 index) override;
    const UBrush& getBrush(int32 index) override;
    const UPen& getPen(int32 index) override;
    const UFont& getFont(int32 index) override;
    // Platform check boxes and radio buttons; the other kinds as the base scheme.
    OPtr<UView> createControl(int32 kind, const URect& rect, int32 style, UValue* value, const char16* title) override;
    void drawSunkenFrame(UDrawPort& port, const URect& rect, bool cornerNotch) override;

    // Installs (or, with null, removes) the creator of a platform control: kCheckBox or
    // kRadioButton.
    static void setPlatformControlCreator(int32 kind, ControlCreator creator);
    // The application installs its registry while it exists; null removes it.
    static void setNamedSchemeRegistry(NamedSchemeRegistry registry);

private:
    int32 frameIndex(int32 index) const { return m_frameDrawing && index == kFrameBottom ? kWindowBack : index; }

    bool m_frameDrawing = false;
};

} // namespace Quillmark

#pragma once

#include "ui/views/window/UWindow.h"

namespace Quillmark {

// A floating window on the scheme's "panelback"; the text editor window and the tool
// panels derive from it.
class UPanel : public UWindow {
    QM_CLASS(UPanel, UWindow)
public:
    UPanel(const URect* frame, uint32 style, const char16* title);
    UPanel(const UPanel& other) = default;
    [[nodiscard]] CmObject* clone() const override { return new UPanel(*this); }

    int32 getWindowType() override { return kFloating; }
    // The window's own background, else "panelback" (a default brush without a scheme).
    UBrush getBackgroundBrush() override;
};

} // namespace Quillmark

#pragma once

#include "ui/application/windows/UDocWindow.h"

namespace Quillmark {

class FMessage;
class UFont;
class UTextEditorBuffer;
class UWindow;

// A document window whose first subview is a text editor view filling its client area,
// with the focus. It answers "ModelCompare" with 1 for the very buffer it shows.
class UTextEditorWindow : public UDocWindow {
    QM_CLASS(UTextEditorWindow, UDocWindow)
public:
    static constexpr uint32 kWindowStyle = 0x30F9;

    // A null buffer gives a new empty one; a null font keeps the view's default.
    UTextEditorWindow(const URect& frame, const char16* title, UTextEditorBuffer* buffer, uint32 viewStyle,
        const UFont* font);
    UTextEditorWindow(const UTextEditorWindow& other) = default;
    [[nodiscard]] CmObject* clone() const override { return new UTextEditorWindow(*this); }

    // Nothing when the first subview is no text editor view.
    void setFont(const UFont& font) { setEditorFont(*this, font); }
    int32 handleMessage(FMessage& message) override;

    // What both editor windows share: the view added to window, the font set on it, and
    // the answer to "ModelCompare" (-1 for any other message).
    static void addEditorView(UWindow& window, UTextEditorBuffer* buffer, uint32 viewStyle, const UFont* font);
    static void setEditorFont(UWindow& window, const UFont& font);
    static int32 compareModel(UWindow& window, FMessage& message);
};

} // namespace Quillmark

#pragma once

#include "ui/application/windows/UPanel.h"

namespace Quillmark {

class FMessage;
class UFont;
class UTextEditorBuffer;

// A panel on opaque white whose first subview is a text editor view filling its client
// area, with the focus; "ModelCompare" as UTextEditorWindow answers it.
class UTextEditorPanel : public UPanel {
    QM_CLASS(UTextEditorPanel, UPanel)
public:
    static constexpr uint32 kPanelFlag = 0x40;

    // A null buffer gives a new empty one; a null font keeps the view's default.
    UTextEditorPanel(const URect& frame, const char16* title, UTextEditorBuffer* buffer, uint32 viewStyle,
        const UFont* font);
    UTextEditorPanel(const UTextEditorPanel& other) = default;
    [[nodiscard]] CmObject* clone() const override { return new UTextEditorPanel(*this); }

    // Nothing when the first subview is no text editor view.
    void setFont(const UFont& font);
    int32 handleMessage(FMessage& message) override;
};

} // namespace Quillmark

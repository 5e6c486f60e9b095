/*
 * Puts a text editor into a panel by handing itself to UTextEditorWindow's static helpers, so that
 * panel and document window share one way of adding the view, setting its font and comparing
 * models.
 */
#include "ui/controls/texteditor/UTextEditorPanel.h"

#include "ui/controls/texteditor/UTextEditorWindow.h"
#include "ui/graphics/types/UBrush.h"

namespace Quillmark {

UTextEditorPanel::UTextEditorPanel(const URect& frame, const char16* title, UTextEditorBuffer* buffer,
    uint32 viewStyle, const UFont* font)
    : UPanel(&frame, UTextEditorWindow::kWindowStyle, title)
{
    setWindowFlags(kPanelFlag, true);
    setBackground(UBrush(kWhite));
    UTextEditorWindow::addEditorView(*this, buffer, viewStyle, font);
}

void UTextEditorPanel::setFont(const UFont& font)
{
    UTextEditorWindow::setEditorFont(*this, font);
}

int32 UTextEditorPanel::handleMessage(FMessage& message)
{
    int32 answer = UTextEditorWindow::compareModel(*this, message);
    // Zero is an answer too; a negative result alone goes on to UPanel.
    return answer >= 0 ? answer : UPanel::handleMessage(message);
}

} // namespace Quillmark

/*
 * Hosts a text editor view in a window and answers whether a given buffer is the one it shows. The
 * constructor and handleMessage go through static helpers that take any UWindow, so
 * UTextEditorPanel can use them as well. addEditorView must run while the window has no other
 * subviews, because setEditorFont and compareModel look at the first subview alone.
 */
#include "ui/controls/texteditor/UTextEditorWindow.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/controls/texteditor/UTextEditorValue.h"
#include "ui/controls/texteditor/UTextEditorView.h"

namespace Quillmark {

namespace {

UTextEditorView* editorViewOf(UWindow& window)
{
    UView* first = window.getFirstSubview();
    return first && first->isTypeOf("UTextEditorView", true) ? static_cast<UTextEditorView*>(first) : nullptr;
}

} // namespace

UTextEditorWindow::UTextEditorWindow(const URect& frame, const char16* title, UTextEditorBuffer* buffer,
    uint32 viewStyle, const UFont* font)
    : UDocWindow(&frame, kWindowStyle, title)
{
    addEditorView(*this, buffer, viewStyle, font);
}

int32 UTextEditorWindow::handleMessage(FMessage& message)
{
    int32 answer = compareModel(*this, message);
    return answer >= 0 ? answer : UDocWindow::handleMessage(message);
}

void UTextEditorWindow::addEditorView(UWindow& window, UTextEditorBuffer* buffer, uint32 viewStyle, const UFont* font)
{
    OPtr<UTextEditorView> view
        = adoptRef(new UTextEditorView(URect(0, 0, window.getWidth(), window.getHeight()), buffer, viewStyle));
    if (font)
        view->setFont(*font);
    view->setAttach(UView::kAttachMask);
    UTextEditorView* shown = view.get();
    // take hands the creating reference to the window and leaves view empty, which is why shown
    // was fetched before.
    window.addSubview(view.take());
    window.setFocusView(shown);
}

void UTextEditorWindow::setEditorFont(UWindow& window, const UFont& font)
{
    if (UTextEditorView* view = editorViewOf(window))
        view->setFont(font);
}

int32 UTextEditorWindow::compareModel(UWindow& window, FMessage& message)
{
    if (!message.isMessage("ModelCompare"))
        return -1;
    UTextEditorView* view = editorViewOf(window);
    UTextEditorValue* value = view ? UTextEditorValue::cast(view->getValueObject()) : nullptr;
    if (!value || !value->getBuffer())
        return 0;
    // Compares identity, not content: another buffer with equal text gives 0. That is still an
    // answer, so the base class is not asked.
    return static_cast<CmObject*>(value->getBuffer()) == message.getObject("Model") ? 1 : 0;
}

} // namespace Quillmark

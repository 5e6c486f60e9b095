/*
 * Gives matrix definitions their shared helpers: measuring text, reading and setting the client's
 * colours, starting an in-place editor and dragging a row mark. They reach the view through m_view
 * and the client through the view, and check both, because a definition can exist without being
 * attached. The row drag runs its own event loop and returns only when the button is released,
 * Escape is pressed or event processing stops.
 */
#include "ui/views/matrix/UMatrixDef.h"

#include "base/core/runtime/Assert.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/drawing/ISprite.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/matrix/IMatrixCellEditorMaker.h"
#include "ui/views/matrix/UMatrixClient.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UScroller.h"
#include "ui/views/window/UWindow.h"

#include "base/runtime/valueobjects/UScale.h"
#include "base/runtime/valueobjects/UValue.h"

#include <algorithm>

namespace Quillmark {

namespace {

// The row-move mark: its band round the mouse, its bar, and where the scroller acts.
constexpr int32 kRowMarkBarHeight = 4;
constexpr int32 kRowMoveScrollMargin = 10;
constexpr int32 kRowMarkFillColor = 16;

} // namespace

int32 UMatrixDef::getTextWidth(const char16* text, bool bold)
{
    UScheme* scheme = m_view ? m_view->getScheme() : nullptr;
    if (!scheme || !text)
        return 0;
    // The style is changed on a local font. Bold is removed as well as added, because the list
    // font may itself be bold.
    UFont font(scheme->getFont(UScheme::kListFont));
    if (bold)
        font.addStyle(UFont::kBold);
    else
        font.removeStyle(UFont::kBold);
    return font.getStringWidth(text);
}

UColor& UMatrixDef::getColor(int32 index)
{
    QM_ASSERT(m_view && m_view->getMatrixClient());
    static UColor noColor;
    if (!m_view || !m_view->getMatrixClient())
        return noColor = UColor();
    return m_view->getMatrixClient()->colorAt(index);
}

void UMatrixDef::setColor(int32 index, const UColor& color)
{
    if (!m_view || !m_view->getMatrixClient())
        return;
    m_view->getMatrixClient()->colorAt(index) = color;
}

void UMatrixDef::setColorByName(int32 index, const char8* name)
{
    IViewApplication* application = viewApplication();
    UScheme* scheme = application ? application->getDefaultScheme() : nullptr;
    UColor color;
    if (!scheme || !name || !scheme->findNamedColor(name, color))
        return;
    setColor(index, color);
}

void UMatrixDef::editWithValue(UValue* value, int32 tag, int32 initialState, const URect& rect, UView* editor)
{
    // Adopted before the checks, so the caller's reference is released on every early return.
    OPtr<UView> control = adoptRef(editor);
    UMatrixClient* client = m_view ? m_view->getMatrixClient() : nullptr;
    if (!value || !client)
        return;
    // Keeps the value alive through the calls below, whatever they trigger.
    IPtr<UValue> held(value);
    value->setTarget(this, tag, false);
    value->setValue(initialState);
    if (!control) {
        IMatrixCellEditorMaker* maker = matrixCellEditorMaker();
        if (!maker)
            return;
        control = maker->makeValueEditor(rect, value);
    }
    // Ownership of the editor passes to the client here; if the maker delivered none, no edit
    // starts.
    if (control)
        client->setEditControl(control.take(), true, false);
}

int32 UMatrixDef::rowMarkY(int32 target, int32 rowHeight, bool above)
{
    // With rows of 20, target 3 gives 60 for its top edge and 80 for its bottom edge.
    return rowHeight * (above ? target : target + 1);
}

bool UMatrixDef::trackRowMove(int32 startRow, int32& target)
{
    target = startRow;
    UMatrixClient* client = m_view ? m_view->getMatrixClient() : nullptr;
    UWindow* window = client ? client->getWindow() : nullptr;
    if (!client || !window)
        return false;
    int32 rowHeight = m_view->getRowHeight();
    int32 rowCount = m_view->getRowCount();
    UPoint start;
    client->getMousePos(start);
    OPtr<UScroller> scroller = adoptRef(new UScroller(kRowMoveScrollMargin));
    // The sprite lives in window coordinates; the mark is drawn across the client.
    auto markRect = [&](int32 y) {
        // The bar is centred on y: y 60 gives 58 to 62 in client coordinates, before the shift
        // into the window. It reaches one unit past the client on both sides.
        UPoint topLeft(0, y - kRowMarkBarHeight / 2);
        client->clientToWindow(topLeft);
        return URect(topLeft.x - 1, topLeft.y, topLeft.x + client->getWidth() + 1, topLeft.y + kRowMarkBarHeight);
    };
    std::unique_ptr<ISprite> mark = ISprite::make(*window, markRect(start.y), kRowMarkFillColor);
    if (mark)
        mark->createView();
    IViewEventController* controller = viewEventController();
    bool cancelled = false;
    while (client->getMouseButtons() != 0 && controller && controller->flushDisplay() && !controller->isQuitting()) {
        if (controller->isEscapeDown()) {
            cancelled = true;
            break;
        }
        // Scrolling comes before the mouse is read, so the position below already fits the
        // scrolled client.
        if (scroller->check(client))
            scroller->step();
        UPoint mouse;
        if (!client->getMousePos(mouse))
            continue;
        // Past the ends the nearest row is taken: with 5 rows of 20, y 130 gives 6 and is limited
        // to 4. The height test prevents a division by zero, and the inner maximum keeps the range
        // valid for an empty list.
        if (rowHeight > 0)
            target = std::clamp(mouse.y / rowHeight, 0, std::max(rowCount - 1, 0));
        // Above the starting point the mark sits on the target's top edge, otherwise on its bottom
        // edge, showing where the row would go in.
        if (mark)
            mark->setRect(markRect(rowMarkY(target, rowHeight, mouse.y < start.y)));
        controller = viewEventController();
    }
    if (mark)
        mark->removeView();
    if (cancelled)
        target = startRow;
    return target != startRow;
}

} // namespace Quillmark

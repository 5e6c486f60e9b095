/*
 * Translates a drag loop's enter, over, leave and drop calls into mouse events for one window and
 * calls on the current UDragPack session. dragEnter() picks the data, opens the session and
 * answers the first effect through dragOver(); the later calls find the session again through
 * UDragPack::getCurrent() and do little without one. A drag image, if there is one, lives from
 * entering until leaving or dropping. Key states of the loop are converted to the framework's
 * modifier and button bits on the way.
 */
#include "ui/views/dragdrop/ole/OleDropTarget.h"

#include "base/exchange/UDataConverter.h"
#include "platform/system/Assert.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/dragdrop/UDragPack.h"
#include "ui/views/dragdrop/ole/OleImportDataSource.h"
#include "ui/views/dragdrop/ole/OleTypes.h"
#include "ui/views/dragdrop/ole/QlmkDataObject.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/UWindow.h"

#include <utility>

namespace Quillmark {

namespace {

// Main thread only.
OleDropTarget::ImageWindowOpener g_imageWindowOpener = nullptr;

// The pointer's buttons as the controller keeps them, so that views asking for the held
// buttons during the drag see them.
void storeMouseState(const Point& point, uint16 buttons)
{
    if (IViewEventController* controller = viewEventController())
        controller->setMouseState(UPoint(point), static_cast<int16>(buttons));
}

} // namespace

void OleDropTarget::setImageWindowOpener(ImageWindowOpener opener)
{
    g_imageWindowOpener = opener;
}

OleDropTarget::OleDropTarget(UWindow* window)
    : m_window(window)
{
    QM_ASSERT(window, "a window to serve");
}

OleDropTarget::~OleDropTarget() = default;

int32 OleDropTarget::modifiersOf(uint32 keyState)
{
    return (keyState & Ole::kKeyShift ? UKeyCode::kShift : 0) | (keyState & Ole::kKeyAlt ? UKeyCode::kAlt : 0)
        | (keyState & Ole::kKeyControl ? UKeyCode::kCtrl : 0);
}

uint16 OleDropTarget::buttonsOf(uint32 keyState)
{
    return uint16((keyState & Ole::kKeyLeftButton ? IViewEventController::kPrimaryButton : 0)
        | (keyState & Ole::kKeyMiddleButton ? IViewEventController::kMiddleButton : 0)
        | (keyState & Ole::kKeyRightButton ? IViewEventController::kSecondaryButton : 0));
}

uint32 OleDropTarget::keyStateOf(uint16 buttons, int32 modifiers)
{
    return (modifiers & UKeyCode::kShift ? Ole::kKeyShift : 0) | (modifiers & UKeyCode::kAlt ? Ole::kKeyAlt : 0)
        | (modifiers & UKeyCode::kCtrl ? Ole::kKeyControl : 0)
        | (buttons & IViewEventController::kPrimaryButton ? Ole::kKeyLeftButton : 0)
        | (buttons & IViewEventController::kMiddleButton ? Ole::kKeyMiddleButton : 0)
        | (buttons & IViewEventController::kSecondaryButton ? Ole::kKeyRightButton : 0);
}

tresult OleDropTarget::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IDropTarget>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

// Takes a screen position and hands the window one in its own coordinates.
void OleDropTarget::dispatchMouse(int32 type, uint32 keyState, const Point& point)
{
    UPoint local(point);
    m_window->screenToClient(local);
    UWindow::dispatchMouseEvent(m_window, type, local, buttonsOf(keyState), uint32(modifiersOf(keyState)));
}

void OleDropTarget::beginDrag(IDataObject* data, uint32 keyState, const Point& point)
{
    IPtr<IDataPackage> dragData;
    // A data object that is itself a data package is used directly, and the reference the query
    // gave is taken over. Any other is read through its transfer formats by way of
    // OleImportDataSource, with a UDataConverter on top.
    if (auto* own = queryInterfaceOf<IDataPackage>(data)) {
        dragData = adoptRef(own);
        openImageWindow(QlmkDataObject::fromDataObject(data), point);
    } else {
        OPtr<OleImportDataSource> imported = adoptRef(new OleImportDataSource(data));
        dragData = adoptRef(static_cast<IDataPackage*>(new UDataConverter(imported, UDataConverter::kWithData)));
    }
    // Stored before the event goes out, so that a view asking for the buttons while it handles the
    // event gets the present ones.
    storeMouseState(point, buttonsOf(keyState));
    dispatchMouse(UWindow::kDragEntered, keyState, point);
    UDragPack::beginSession(std::move(dragData), m_window, UPoint(point));
}

tresult OleDropTarget::dragEnter(IDataObject* data, uint32 keyState, const Point& point, uint32* effect)
{
    // Views run during the call and may lead to this target being revoked; the reference keeps it
    // alive to the end.
    IPtr<CmObject> held(this);
    try {
        beginDrag(data, keyState, point);
    } catch (...) {
        return kResultFalse;
    }
    if (!UDragPack::getCurrent())
        return kResultFalse;
    // Entering also counts as a first move, so the caller has an effect before the pointer moves
    // again.
    return dragOver(keyState, point, effect);
}

tresult OleDropTarget::dragOver(uint32 keyState, const Point& point, uint32* effect)
{
    // The image follows the pointer even when no session is open.
    if (m_imageWindow)
        m_imageWindow->moveTo(Point(point.x + m_imageOffset.x, point.y + m_imageOffset.y));
    UDragPack* pack = UDragPack::getCurrent();
    if (!pack)
        return kResultUnexpected;
    // Keeps the session object valid for the reading of its answer below, even if a view ends the
    // session during the move.
    IPtr<UDragPack> held(pack);
    storeMouseState(point, buttonsOf(keyState));
    dispatchMouse(UWindow::kDragOver, keyState, point);
    try {
        pack->trackMove(UPoint(point), modifiersOf(keyState), true);
    } catch (...) {
        // The drag goes on.
    }
    // An accepted drag is either a copy or a move; link is not answered. The effect pointer may be
    // null.
    if (effect)
        *effect = !pack->isAccepted() ? Ole::kDropEffectNone
            : pack->isCopy()          ? Ole::kDropEffectCopy
                                      : Ole::kDropEffectMove;
    return kResultOk;
}

tresult OleDropTarget::dragLeave()
{
    closeImageWindow();
    UDragPack* pack = UDragPack::getCurrent();
    if (!pack)
        return kResultUnexpected;
    try {
        // The views get the cancelled mouse before the session ends.
        UWindow::dispatchMouseEvent(m_window, UWindow::kMouseCanceled, UPoint(0, 0), 0, 0);
        pack->endSession(UPoint(0, 0));
    } catch (...) {
        // The drag goes on.
    }
    return kResultOk;
}

// The data argument is not used: the session already holds the package chosen on entering. An
// exception from the views counts as nothing dropped.
tresult OleDropTarget::drop(IDataObject*, uint32 keyState, const Point& point, uint32* effect)
{
    closeImageWindow();
    UDragPack* pack = UDragPack::getCurrent();
    if (!pack)
        return kResultOk;
    int32 result = UDragSession::kNothingDropped;
    try {
        result = pack->drop(UPoint(point), modifiersOf(keyState));
    } catch (...) {
        result = UDragSession::kNothingDropped;
    }
    if (effect)
        *effect = result == UDragSession::kMoved ? Ole::kDropEffectMove
            : result == UDragSession::kCopied    ? Ole::kDropEffectCopy
                                                 : Ole::kDropEffectNone;
    return kResultOk;
}

void OleDropTarget::openImageWindow(QlmkDataObject* object, const Point& point)
{
    UBitmap* bitmap = object ? object->getDragImage() : nullptr;
    if (!bitmap)
        return;
    m_imageOffset = object->getImageOffset();
    // Only x has a lower bound. An offset of 5 becomes 20, so with the pointer at x = 100 the
    // image starts at 120; an offset of 35 stays.
    if (m_imageOffset.x < kSmallestImageOffset)
        m_imageOffset.x = kSmallestImageOffset;
    // Comes after the offset is stored, so getImageOffset() answers the offset even when no window
    // can be opened.
    if (!g_imageWindowOpener)
        return;
    m_imageWindow = g_imageWindowOpener(bitmap, Point(point.x + m_imageOffset.x, point.y + m_imageOffset.y));
}

} // namespace Quillmark

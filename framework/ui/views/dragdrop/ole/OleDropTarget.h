#pragma once

#include "base/core/geometry/Point.h"
#include "base/objects/object/CmObject.h"
#include "ui/views/dragdrop/ole/IDropTarget.h"

#include <memory>

namespace Quillmark {

class QlmkDataObject;
class UBitmap;
class UWindow;

// The drop target of a framework window (or of the desktop): it turns the drag loop's
// calls into the session of UDragPack (beginSession, trackMove, endSession, drop), reads
// the data of a drag from another program or module through its transfer formats, and
// shows the drag image of a framework drag of this module in a window that follows the
// pointer. Exceptions of the views end the call they came from without effect.
class OleDropTarget : public CmObject, public IDropTarget {
    QM_REFCOUNT_METHODS(CmObject)
public:
    // The image window is never left of the pointer by less than this.
    static constexpr int32 kSmallestImageOffset = 20;

    // A window showing a drag image at a screen position.
    class IImageWindow {
    public:
        virtual ~IImageWindow() = default;
        virtual void moveTo(const Point& topLeft) = 0;
    };
    // Opens a window with bitmap's pixels at topLeft (screen coordinates); null when none
    // can be opened. The application layer installs it; null opens none.
    using ImageWindowOpener = std::unique_ptr<IImageWindow> (*)(UBitmap* bitmap, const Point& topLeft);
    static void setImageWindowOpener(ImageWindowOpener opener);

    // The window is not referenced.
    explicit OleDropTarget(UWindow* window);
    OleDropTarget(const OleDropTarget&) = delete;
    OleDropTarget& operator=(const OleDropTarget&) = delete;
    ~OleDropTarget() override;

    // The framework's modifier bits and button bits of a key state, and back.
    static int32 modifiersOf(uint32 keyState);
    static uint16 buttonsOf(uint32 keyState);
    static uint32 keyStateOf(uint16 buttons, int32 modifiers);

    // IDropTarget, then as CmObject.
    tresult queryInterface(const FUID& iid, void** obj) override;
    tresult dragEnter(IDataObject* data, uint32 keyState, const Point& point, uint32* effect) override;
    tresult dragOver(uint32 keyState, const Point& point, uint32* effect) override;
    tresult dragLeave() override;
    tresult drop(IDataObject* data, uint32 keyState, const Point& point, uint32* effect) override;

    UWindow* getWindow() const { return m_window; }
    bool hasImageWindow() const { return m_imageWindow != nullptr; }
    const Point& getImageOffset() const { return m_imageOffset; }

private:
    void beginDrag(IDataObject* data, uint32 keyState, const Point& point);
    void openImageWindow(QlmkDataObject* object, const Point& point);
    void closeImageWindow() { m_imageWindow = nullptr; }
    void dispatchMouse(int32 type, uint32 keyState, const Point& point);

    UWindow* m_window;
    std::unique_ptr<IImageWindow> m_imageWindow;
    Point m_imageOffset;
};

} // namespace Quillmark

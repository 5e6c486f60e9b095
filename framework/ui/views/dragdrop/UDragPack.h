#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/exchange/IDataPackage.h"
#include "base/exchange/IDataPackageWriter.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/dragdrop/IDragModifiers.h"
#include "ui/views/dragdrop/UDragFeedback.h"
#include "ui/views/dragdrop/UDragSession.h"
#include "ui/views/view/AutoScroller.h"

#include <memory>

namespace Quillmark {

class IDragObserver;
class UBitmap;
class UWindow;

// The drag-and-drop package: what is dragged, the view it comes from, the dragged
// rectangle, the view the pointer is over, the drag's options and state and the target's
// feedback. At most one package is current in the process (getCurrent).
//
// A source makes one (usually on the stack of its mouse handling), sets the dragged
// rectangle and runs doDrag. While doDrag runs, the drop target of every framework window
// calls beginSession when the pointer enters it, trackMove on every move, and drop or
// endSession, perhaps for several windows in turn; afterwards the source reads
// getDropTarget and getDropResult. A drag from another program or module gets a package
// made by beginSession around the imported data, which lives for that one session.
//
// The targets are the views under the pointer, asked through their drag operations
// (onDragEnter, onDragOver, onDragLeave, onDrop), each handed the package; the package
// answers IDataPackage with its data. Main thread only.
class UDragPack : public UDragSession {
    QM_CLASS(UDragPack, UDragSession)
public:
    // Start flags of the constructors.
    static constexpr uint16 kStartVertical = 0x1;
    static constexpr uint16 kStartHorizontal = 0x2;
    static constexpr uint16 kStartConstrainAlways = 0x4;
    static constexpr uint16 kStartCopyAllowed = 0x8;

    // Flags.
    static constexpr uint32 kExternal = 0x1;
    static constexpr uint32 kVerticalAllowed = 0x2;
    static constexpr uint32 kHeldX = 0x4;
    static constexpr uint32 kHorizontalAllowed = 0x8;
    static constexpr uint32 kHeldY = 0x10;
    static constexpr uint32 kAccepted = 0x20;
    static constexpr uint32 kFeedbackShown = 0x40;
    static constexpr uint32 kCopyAllowedFlag = 0x80;
    static constexpr uint32 kConstrainAlways = 0x100;
    static constexpr uint32 kCopy = 0x200;
    static constexpr uint32 kInSession = 0x800;

    // The auto-scroll margins of a package made by beginSession and of a source's.
    static constexpr int32 kSessionScrollMargin = 20;
    static constexpr int32 kSourceScrollMargin = 25;
    // A package's dragged rectangle until setDragRect.
    static constexpr int32 kDefaultDragSize = 20;
    // The change message by which a view announces its destruction.
    static constexpr int32 kViewDestroyed = 2;

    // A source's package. With object, the data is a new data container holding it;
    // without, the package has no data until setData. The package becomes current and
    // takes the last mouse event's position as its start.
    UDragPack(CmObject* object, UView* sourceView, uint16 startFlags);
    // The same around an already filled data source.
    UDragPack(IPtr<IDataPackage> data, UView* sourceView, uint16 startFlags);
    // A copy sharing the data; it gets no feedback or modifier-keys object and does not
    // become current.
    UDragPack(const UDragPack& other);
    UDragPack& operator=(const UDragPack&) = delete;
    ~UDragPack() override;

    [[nodiscard]] CmObject* clone() const override { return new UDragPack(*this); }
    // IDataPackage goes to the data; other ids as CmObject.
    tresult queryInterface(const FUID& iid, void** obj) override;
    // A target view that goes is forgotten.
    void notify(CmObject* changed, int32 message) override;

    // The factory of UDragSession::create: a source's package.
    static void installFactory();
    // The current package, or null.
    static UDragPack* getCurrent();
    // A new, empty data container for callers that fill their own data.
    static OPtr<IDataPackageWriter> createData();
    // The pointer entered window with data (one reference of it goes to the package):
    // the current package takes the session, or a package for a drag from elsewhere is
    // made around data. The drag observers hear dragStarted.
    static void beginSession(IPtr<IDataPackage> data, UWindow* window, const UPoint& screenPoint);
    // The list holds one reference to each observer.
    // The view's pointer position in its client coordinates: the platform's, else the one
    // its window was told last (a drop target tells it with every move of a drag).
    static bool pointerIn(UView* view, UPoint& p);
    static void addDragObserver(IDragObserver* observer);
    static void removeDragObserver(IDragObserver* observer);

    // Data and objects. setData with the data already held changes nothing; new data
    // during a session that replaces old data is told to the observers (dragPackChanged).
    void setData(IPtr<IDataPackage> data);
    IDataPackage* getData() const { return m_data; }
    int32 getObjectCount();
    CmObject* getObject(int32 index, const char8* className) override;
    // With one reference for the caller: the object when it is of className, else what
    // the global object converter makes of it; null without one.
    CmObject* getObjectOfClass(int32 index, const char8* className);

    // Geometry and views.
    void setDragRect(const URect& rect) override;
    const URect& getDragRect() const { return m_dragRect; }
    const UPoint& getGrabOffset() const { return m_grabOffset; }
    void getPosition(UPoint& point) const { point = m_position; }
    // Where the drag started, in the source view's client coordinates.
    const UPoint& getStartPoint() const { return m_startLocal; }
    bool isSource(UView* view) override { return view && view == m_sourceView; }
    UView* getSourceView() const { return m_sourceView; }
    UView* getTargetView() const { return m_targetView; }
    UWindow* getWindow() const { return m_window; }
    // The package becomes a dependent of view in place of the old target.
    void setTargetView(UView* view);
    CmObject* getDropTarget() override { return m_dropTarget; }
    void setDropTarget(CmObject* target) override { m_dropTarget = target; }
    int32 getDropResult() const { return m_dropResult; }
    void setDropResult(int32 result) { m_dropResult = result; }
    AutoScroller& getAutoScroller() { return m_autoScroller; }

    // Options and state.
    void setModifierKeys(std::unique_ptr<IDragModifiers> keys) { m_modifierKeys = std::move(keys); }
    bool isCopyKey(int32 modifiers) override;
    bool isConstrainKey(int32 modifiers);
    uint32 getFlags() const { return m_flags; }
    bool isAccepted() const { return hasFlag(kAccepted); }
    bool isCopy() const { return hasFlag(kCopy); }
    bool isExternal() const { return hasFlag(kExternal); }
    bool isFeedbackShown() const { return hasFlag(kFeedbackShown); }
    bool isHeldX() const { return hasFlag(kHeldX); }
    bool isHeldY() const { return hasFlag(kHeldY); }
    // Asks view with the message "AllowDragConstrain" (the package as "DragPack"); true
    // when it answers 1.
    bool allowsConstrain(UView* view);

    // Feedback; the package owns the object. Its shown state outlives the object, so one
    // set while shown is shown at once.
    void setFeedback(std::unique_ptr<UDragFeedback> feedback);
    UDragFeedback* getFeedback() const { return m_feedback.get(); }
    void removeFeedback();
    void showFeedback();
    void hideFeedback();
    // aroundScroll: feedback that stays during scrolling is only moved.
    void setFeedbackVisible(bool show, bool aroundScroll);

    // Runs the drag with the data wrapped for export: kNothingDropped without data or
    // source view, else kMoved or kCopied as the drop went.
    int32 doDrag(UBitmap* bitmap, const UPoint* offset);
    int32 doDrag() override { return doDrag(nullptr, nullptr); }
    // point in screen coordinates; modifiers -1 reads them from the platform.
    void trackMove(const UPoint& point, int32 modifiers, bool autoScroll);
    // Ends the session and drops its reference: a package made by beginSession goes.
    void endSession(const UPoint& point);
    // The target's onDrop result (0 without an accepting target), then endSession.
    int32 drop(const UPoint& point, int32 modifiers);

private:
    struct SessionStart { };
    UDragPack(IPtr<IDataPackage> data, SessionStart);

    void start(UView* sourceView, uint16 startFlags);
    bool hasFlag(uint32 flag) const { return (m_flags & flag) != 0; }
    void setFlag(uint32 flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }
    void storeModifiers(int32 modifiers);
    // trackMove's steps, before the copy-state update.
    void trackSteps(const UPoint& point, bool autoScroll);
    bool targetStillHolds(const UPoint& point);
    void constrain(UPoint& p);
    // point: the pointer on the screen.
    void chooseAxis(const UPoint& point);
    void trackFeedback(const UPoint& p);
    void scrollWhileResting(const UPoint& point, bool autoScroll);
    void scrollFeedback();
    void askAgainAfterScroll();
    bool restsAt(const UPoint& point, bool autoScroll);
    void leaveTarget();
    void search(const UPoint& point);
    void updateCopyState();
    // Hides shown feedback, deletes it and lets the target go, after its onDragLeave.
    void dropTarget();
    void finishSession();
    UPoint toTarget(const UPoint& screen) const;

    CmObject* m_dropTarget = nullptr;
    IPtr<IDataPackage> m_data;
    int32 m_lastModifiers = 0;
    std::unique_ptr<UDragFeedback> m_feedback;
    std::unique_ptr<IDragModifiers> m_modifierKeys;
    URect m_dragRect { 0, 0, kDefaultDragSize, kDefaultDragSize };
    UPoint m_position;
    UPoint m_startPosition;
    UPoint m_grabOffset;
    UPoint m_startLocal;
    UView* m_targetView = nullptr;
    UView* m_sourceView = nullptr;
    UWindow* m_window = nullptr;
    AutoScroller m_autoScroller { kSessionScrollMargin };
    uint32 m_flags = 0;
    int32 m_dropResult = kNothingDropped;
};

} // namespace Quillmark

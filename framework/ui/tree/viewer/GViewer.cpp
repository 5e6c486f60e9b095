/*
 * Routes the pointer, key, focus and drag events of an editing view to its tool, its edit unit and
 * itself. Presses, moves, entering and leaving look the tool up through the parent chain, while
 * the key handlers and updateCrossHair act only where the tool is set directly. A cross-hair
 * change is made here first and then passed to the edit unit, unless the caller asks for silence.
 * For a foreign drag, the viewer that owns the dragged selection is asked which objects it stands
 * for, and this viewer decides whether it takes them. The edit unit is a plain pointer, looked up
 * on attaching and dropped on removal.
 */
#include "ui/tree/viewer/GViewer.h"

#include "base/objects/containers/CmLinkedList.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "platform/system/Assert.h"
#include "ui/controls/crosshair/UCrossHairCursor.h"
#include "ui/controls/crosshair/UCrossHairSettings.h"
#include "ui/tree/editing/GEditController.h"
#include "ui/tree/editing/GEditFrame.h"
#include "ui/tree/editing/GEditUnitController.h"
#include "ui/tree/manipulators/GManipulator.h"
#include "ui/tree/manipulators/IManipulationHandler.h"
#include "ui/tree/selection/GSelectionList.h"
#include "ui/tree/tools/GSelectTool.h"
#include "ui/tree/tools/GTool.h"
#include "ui/tree/viewer/EditInput.h"
#include "ui/tree/viewer/UViewerDragFeedback.h"
#include "ui/views/dragdrop/UDragPack.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/view/UScrollView.h"
#include "ui/views/window/UWindow.h"

#include <memory>

namespace Quillmark {

namespace {

// The virtual key of Ctrl, between those of Shift and Alt.
constexpr uint8 kCtrlKey = UKeyCode::kShiftKey + 1;
// How many ancestors scrollObjectVisible looks through for a scroll view.
constexpr int32 kScrollViewSearchDepth = 3;

// Gives null for a null view as well as for another type, so results of a parent or subview walk
// can be passed in unchecked.
GViewer* asViewer(UView* view)
{
    return view && view->isTypeOf("GViewer", true) ? static_cast<GViewer*>(view) : nullptr;
}

bool packagePoint(UView* view, UPoint& point)
{
    return UDragPack::pointerIn(view, point);
}

// The search starts at the parent, so view itself is not considered. With a depth of 3 it tests
// parent, grandparent and great-grandparent; a scroll view four levels up is not found, and
// scrollObjectVisible then does nothing.
UScrollView* nearestScrollView(UView* view)
{
    UView* ancestor = view->getParent();
    for (int32 i = 0; ancestor && i < kScrollViewSearchDepth; ++i, ancestor = ancestor->getParent()) {
        if (ancestor->isTypeOf("UScrollView", true))
            return static_cast<UScrollView*>(ancestor);
    }
    return nullptr;
}

}

GViewer::GViewer(const URect& frame, const char16* name, int32 options)
    : UView(frame, name)
    , m_options(options)
{
}

// The edit unit is not copied either: a clone starts with none and looks for one when it is
// attached.
GViewer::GViewer(const GViewer& other)
    : UView(other)
    , m_options(other.m_options)
{
}

GViewer::~GViewer()
{
    // The tool is reference counted and may outlive this viewer, so its pointer back must be
    // cleared.
    if (m_tool)
        m_tool->setViewer(nullptr);
}

// Returns false when there is no tool or nobody supplies a manipulator. Once one has been tracked,
// the press counts as handled even if it did not complete; after completion the finishing step
// decides the result.
bool GViewer::onMouseDown(UPoint& point)
{
    GTool* tool = getTool();
    if (!tool)
        return false;
    GEditController* controller = getEditController();
    // Nested viewers are asked first, so the object under the pointer in an inner viewer wins over
    // the general manipulator of the tool.
    GManipulator* made = createManipulator(tool, point);
    if (!made)
        made = tool->createManipulator(this, point);
    if (!made)
        return false;
    OPtr<GManipulator> manipulator = adoptRef(made);
    if (m_editUnit)
        m_editUnit->setManipulator(manipulator.get());
    // Decided once, before tracking, so that setManipulating(true) is matched by
    // setManipulating(false) whatever happens to the options while tracking runs.
    bool tells = controller && (manipulator->getOptions() & GManipulator::kTellsController);
    if (tells)
        controller->setManipulating(true);
    bool completed = manipulator->track();
    if (tells)
        controller->setManipulating(false);
    // The manipulator may belong to a nested viewer; finishing and the closing message then go
    // there. The target is read now because the manipulator is released before the message is
    // sent.
    GViewer* target = manipulator->getViewer() ? manipulator->getViewer() : this;
    bool result = true;
    if (completed) {
        // A finish handler replaces the normal path altogether. Without one the viewer is asked
        // first, and the tool only if the viewer answers false.
        if (IManipulationHandler* handler = manipulator->getFinishHandler())
            result = handler->perform(manipulator.get());
        else
            result = target->finishManipulation(manipulator.get()) || tool->finishManipulation(manipulator.get());
    }
    // Gives up the reference first, so receivers of the message run after this method has let go
    // of the manipulator.
    manipulator = nullptr;
    FMessage finished("ManipulatorFinished");
    target->handleMessage(finished);
    return result;
}

// Makes no manipulator itself, but hands the question down one nested viewer at a time. The
// descent ends with null at a viewer that has no nested viewer under the point, so a manipulator
// comes only from a subclass that overrides this method.
GManipulator* GViewer::createManipulator(GTool* tool, const UPoint& point)
{
    if (getSubviewCount() == 0)
        return nullptr;
    CmLinkedList views;
    collectViewsAt(point, views, true, nullptr);
    GViewer* nested = nullptr;
    int32 depth = 0;
    for (auto it = views.newIterator(); !it->done(); it->next()) {
        GViewer* viewer = asViewer(static_cast<UView*>(it->current()));
        // This viewer is skipped in case it is in the list; choosing it would make the call below
        // recurse without end.
        if (!viewer || viewer == this)
            continue;
        int32 d = viewer->getDepth();
        // The strict comparison keeps the first of equals: for depths 4, 3, 3 the second viewer is
        // chosen and the third is ignored.
        if (!nested || d < depth) {
            nested = viewer;
            depth = d;
        }
    }
    if (!nested)
        return nullptr;
    // The nested viewer may lie several levels down, so the point is converted by way of window
    // coordinates rather than by one parent's offset.
    UPoint inner(point);
    clientToWindow(inner);
    nested->windowToClient(inner);
    return nested->createManipulator(tool, inner);
}

// Moves only an existing cross-hair; showing one is left to onMouseEnter and updateCrossHair.
bool GViewer::onMouseMove(UPoint& point)
{
    GTool* tool = getTool();
    if (!tool)
        return true;
    tool->setMouseInside(point, true);
    if (tool->wantsCrossHair())
        moveCrossHair(point, nullptr, false);
    return true;
}

bool GViewer::onMouseEnter(UPoint& point)
{
    if (isNested())
        return false;
    GTool* tool = getTool();
    if (!tool)
        return true;
    // The modifiers are set before the cursor is asked for, so a key already held when the pointer
    // enters can affect the cursor.
    tool->setModifiers(EditInput::modifierState());
    setCursor(tool->getCursor(point));
    // The tool says which lines it shows, showCrossHair takes which to leave out, hence the
    // negations. A tool with only a horizontal line passes false for noHorizontal and true for
    // noVertical.
    if (tool->wantsCrossHair() && showsCrossHair())
        showCrossHair(point, nullptr, !tool->showsHorizontalLine(), false, !tool->showsVerticalLine());
    else
        hideCrossHair(false);
    return true;
}

bool GViewer::onMouseLeave(UPoint& point)
{
    GTool* tool = getTool();
    // While a drag is running, the tool's state and the cross-hair stay as they are, even though
    // the pointer has left.
    if (isNested() || !tool || UDragPack::getCurrent())
        return true;
    tool->setModifiers(0);
    tool->setCrossHairRequest(false);
    tool->setMouseInside(point, false);
    hideCrossHair(false);
    setCursor(nullptr);
    return true;
}

// Needs m_tool to be set; both key handlers check it. If the modifiers really changed and the
// pointer is over the visible part, a mouse move is replayed, so that the tool reacts to the key
// without the pointer moving.
void GViewer::changeToolModifier(int32 bit, bool down)
{
    int32 before = m_tool->getModifiers();
    m_tool->setModifiers(down ? (before | bit) : (before & ~bit));
    UPoint mouse;
    URect visible;
    // A repeated key-down sets a bit that is already there: with modifiers 5 and bit 4 the result
    // is 5 again, and no move is replayed.
    if (m_tool->getModifiers() == before || !getMousePos(mouse) || !getVisibleRect(visible))
        return;
    if (visible.pointInside(mouse))
        onMouseMove(mouse);
}

namespace {

// Zero means the key is no modifier, and the key handlers then leave the tool alone.
int32 modifierBitOfKey(const UKeyCode& key)
{
    switch (key.virtualKey) {
    case UKeyCode::kShiftKey:
        return UKeyCode::kShift;
    case kCtrlKey:
        return UKeyCode::kCtrl;
    case UKeyCode::kAltKey:
        return UKeyCode::kAlt;
    default:
        return 0;
    }
}

}

bool GViewer::onKeyDown(const UKeyCode& key)
{
    int32 bit = modifierBitOfKey(key);
    IViewDesktop* desktop = viewDesktop();
    // Only the viewer in the active window takes the modifier. The key goes on to the base class
    // in either case.
    if (bit && m_tool && desktop && desktop->getActiveWindow() == getWindow())
        changeToolModifier(bit, true);
    return UView::onKeyDown(key);
}

bool GViewer::onKeyUp(const UKeyCode& key)
{
    // Has no test for the active window, so a key-up that arrives after another window became
    // active still clears the bit from the tool.
    if (int32 bit = modifierBitOfKey(key); bit && m_tool)
        changeToolModifier(bit, false);
    return false;
}

bool GViewer::attached(UView* parent)
{
    // A unit that is already set is kept. The nearest outer viewer comes before the frame: a
    // nested viewer borrows that viewer's unit without registering, and only a viewer with no
    // outer one is added to the frame's unit.
    if (!m_editUnit) {
        if (GViewer* outer = findParentViewer())
            m_editUnit = outer->getEditUnit();
        else if (GEditFrame* frame = findEditFrame(); frame && frame->getUnit())
            frame->getUnit()->addView(this);
    }
    return UView::attached(parent);
}

GEditFrame* GViewer::findEditFrame() const
{
    for (UView* view = getParent(); view; view = view->getParent()) {
        if (view->isTypeOf("GEditFrame", true))
            return static_cast<GEditFrame*>(view);
    }
    return nullptr;
}

bool GViewer::removed(UView* parent)
{
    m_crossHair = nullptr;
    if (m_editUnit)
        m_editUnit->removeView(this);
    // Cleared after the unit has been told, since the pointer is needed for that. A null value
    // also lets attached look for a unit again under a new parent.
    m_editUnit = nullptr;
    return UView::removed(parent);
}

void GViewer::onFocus()
{
    if (!m_editUnit)
        return;
    m_editUnit->activate();
    m_editUnit->bringViewToFront(this);
}

void GViewer::setEditUnit(GEditUnitController* unit)
{
    m_editUnit = unit;
    for (int32 i = 0; i < getSubviewCount(); ++i) {
        // The call is virtual and recursive, so nested viewers pass the unit on to their own
        // direct viewers. A viewer below a plain subview is not reached.
        if (GViewer* viewer = asViewer(getSubviewAt(i)))
            viewer->setEditUnit(unit);
    }
}

GEditController* GViewer::getEditController()
{
    return m_editUnit ? m_editUnit->getEditController() : nullptr;
}

void GViewer::setSelection(GSelection* selection)
{
    m_selection = adoptRef(selection);
}

// After setSelection(nullptr) the next call makes a fresh selection, so callers get null only if
// createSelection returns it.
GSelection* GViewer::getSelection()
{
    if (!m_selection)
        m_selection = adoptRef(createSelection());
    return m_selection;
}

// An override must return a new reference, because both callers adopt the result.
GSelection* GViewer::createSelection()
{
    return new GSelectionList(this);
}

GTool* GViewer::getTool()
{
    if (m_tool)
        return m_tool;
    GViewer* outer = findParentViewer();
    return outer ? outer->getTool() : nullptr;
}

void GViewer::setTool(GTool* tool)
{
    bool replaceSelection = false;
    // A null tool or one with kinds 0 leaves the selection alone. Otherwise one common bit is
    // enough to keep it: tool kinds 6 and selection kinds 3 share 2, while 4 and 3 share nothing
    // and the selection is replaced.
    if (m_selection && tool && tool->getKinds() != 0 && (tool->getKinds() & m_selection->getKinds()) == 0) {
        m_selection->setDiscarded();
        // Announced while the selection still holds its objects, so an override can see what is
        // about to go.
        selectionWillChange(m_selection);
        m_selection->removeAll();
        replaceSelection = true;
    }
    if (m_tool) {
        // Done while m_tool is still the old tool, whose wish for a cross-hair is the one that
        // counts here.
        if (m_tool->wantsCrossHair() && m_crossHair)
            hideCrossHair(false);
        // Must come before the assignment below, which may release the old tool. Setting the same
        // tool again works too, as setViewer(this) restores the link.
        m_tool->setViewer(nullptr);
    }
    m_tool = tool;
    if (tool) {
        setWantsFocus(true);
        tool->setViewer(this);
    }
    // Made last, so an override of createSelection already finds the new tool through getTool.
    if (replaceSelection)
        m_selection = adoptRef(createSelection());
}

GViewer* GViewer::findParentViewer() const
{
    for (UView* view = getParent(); view; view = view->getParent()) {
        if (GViewer* viewer = asViewer(view))
            return viewer;
    }
    return nullptr;
}

// A nested viewer does nothing and answers true. A silent call answers whether the cross-hair is
// visible, and any other call passes the request to the edit unit and answers false.
bool GViewer::showCrossHair(const UPoint& point, CmObject* object, bool noHorizontal, bool silent, bool noVertical)
{
    if (isNested())
        return true;
    // The lines and settings are read only on creation, so an existing cross-hair ignores the two
    // line arguments. hideCrossHair releases the object, and the next show picks up new values.
    if (!m_crossHair) {
        int32 lines = (noHorizontal ? UCrossHairCursor::kNoHorizontal : 0)
            | (noVertical ? UCrossHairCursor::kNoVertical : 0);
        m_crossHair = adoptRef(new UCrossHairCursor(this, lines));
        m_crossHair->applySettings();
    }
    UPoint snapped(point);
    snapCrossHairPoint(snapped, object);
    // Placed before it shows, so that a new cross-hair paints only at the point.
    m_crossHair->moveTo(snapped);
    m_crossHair->show();
    if (silent)
        return m_crossHair->isVisible();
    // The other viewers get the original point, not the snapped one, which holds only for this
    // viewer's snapping.
    if (m_editUnit)
        m_editUnit->showCrossHairInOthers(point, object, this);
    return false;
}

void GViewer::moveCrossHair(const UPoint& point, CmObject* object, bool silent)
{
    if (!m_crossHair)
        return;
    UPoint snapped(point);
    snapCrossHairPoint(snapped, object);
    m_crossHair->moveTo(snapped);
    if (!silent && m_editUnit)
        m_editUnit->moveCrossHairInOthers(point, object, this);
}

// Without a cross-hair here the call ends at once, and the edit unit is not told either.
void GViewer::hideCrossHair(bool silent)
{
    if (!m_crossHair)
        return;
    m_crossHair->hide();
    releaseCrossHair();
    if (!silent && m_editUnit)
        m_editUnit->hideCrossHairInOthers(this);
}

void GViewer::releaseCrossHair()
{
    m_crossHair = nullptr;
}

void GViewer::updateCrossHair(const UPoint& point)
{
    // Tests m_tool, not getTool, so a viewer that merely uses an outer viewer's tool hides its
    // cross-hair here.
    if (m_tool && m_tool->wantsCrossHair() && showsCrossHair()) {
        if (m_crossHair)
            moveCrossHair(point, nullptr, false);
        else
            showCrossHair(point, nullptr, !m_tool->showsHorizontalLine(), false, !m_tool->showsVerticalLine());
        return;
    }
    hideCrossHair(false);
}

// Leaves point untouched when it returns false.
bool GViewer::getCrossHairPosition(UPoint& point) const
{
    if (!m_crossHair)
        return false;
    point = m_crossHair->getPosition();
    return true;
}

bool GViewer::draw(const URect& update)
{
    bool drawn = UView::draw(update);
    drawCrossHair(update);
    return drawn;
}

void GViewer::drawCrossHair(const URect& update)
{
    if (m_crossHair)
        m_crossHair->draw(update);
}

// Asks snapPoint without a manipulator and ignores its answer; the effect lies in the moved point.
// The object is not used here, but overrides receive it.
bool GViewer::snapCrossHairPoint(UPoint& point, CmObject*)
{
    snapPoint(point, nullptr);
    return true;
}

bool GViewer::showsCrossHair()
{
    return UCrossHairSettings::isVerticalShown() || UCrossHairSettings::isHorizontalShown();
}

bool GViewer::isActiveView()
{
    GViewer* active = m_editUnit ? m_editUnit->getActiveView() : nullptr;
    // With a unit that has no active view, every viewer of it counts as active.
    return !active || active == this;
}

void GViewer::scrollObjectVisible(CmObject* object, bool horizontally, bool vertically)
{
    URect rect;
    URect visible;
    if (!getObjectRect(object, rect) || !getVisibleRect(visible))
        return;
    UPoint corner(rect.left, rect.top);
    // Only the top-left corner decides: an object whose right or lower part is cut off is not
    // scrolled.
    if (visible.pointInside(corner))
        return;
    UScrollView* scroller = nearestScrollView(this);
    if (!scroller)
        return;
    // The right edge counts as outside. With a visible range of 0 to 400 and a corner at 500, the
    // scroll value becomes 480, which leaves the margin of 20 before the object.
    if (horizontally && (corner.x < visible.left || corner.x >= visible.right) && scroller->getHScrollValue()) {
        scroller->setHScrollValue(corner.x - kScrollMargin);
        if (GEditController* controller = getEditController()) {
            FMessage suspend("SuspendAutoScroll");
            controller->handleMessage(suspend);
        }
    }
    if (vertically && (corner.y < visible.top || corner.y >= visible.bottom) && scroller->getVScrollValue())
        scroller->setVScrollValue(corner.y - kScrollMargin);
}

UDragPack* GViewer::asDragPack(CmObject* object)
{
    return object && object->isTypeOf("UDragPack", true) ? static_cast<UDragPack*>(object) : nullptr;
}

// Looks only at the first object of the package. owner is reset to null first, so it never keeps
// an old value when there is no selection.
GSelection* GViewer::draggedSelection(UDragPack* package, GViewer*& owner)
{
    owner = nullptr;
    auto* selection = static_cast<GSelection*>(package->getObject(0, "GSelection"));
    if (selection)
        owner = selection->getOwner();
    return selection;
}

bool GViewer::acceptsDrop(const UPoint& point, UDragPack* package)
{
    if (!package)
        return false;
    // A viewer's own drag is accepted without asking about its objects, so acceptsObject matters
    // only for foreign drags.
    if (package->isSource(this))
        return true;
    return acceptsForeign(point, package);
}

bool GViewer::acceptsForeign(const UPoint& point, UDragPack* package)
{
    GViewer* owner = nullptr;
    GSelection* selection = draggedSelection(package, owner);
    // Without a selection the package's objects are asked about directly, from last to first; one
    // accepted object is enough.
    if (!selection) {
        for (int32 i = package->getObjectCount() - 1; i >= 0; --i) {
            if (CmObject* object = package->getObject(i, "CmObject"); object && acceptsObject(point, object))
                return true;
        }
        return false;
    }
    if (!owner)
        return false;
    // This question changes the package: its data is replaced by the single object, even if
    // acceptsObject then refuses that object.
    if (CmObject* single = owner->getDragObject(selection)) {
        OPtr<IDataPackageWriter> data = UDragPack::createData();
        data->addObject(single);
        package->setData(IPtr<IDataPackage>(data.get()));
        return acceptsObject(point, single);
    }
    // An exact comparison, not a bit test: kinds of 3 go to the loop over the selection below. For
    // 2, the objects the owner finds inside the selection's rectangle are asked about instead.
    if (selection->getKinds() == 2) {
        URect rect;
        CmLinkedList found;
        if (!owner->getSelectionRect(selection, rect) || !owner->findObjectsInRect(rect, found))
            return false;
        for (auto it = found.newIterator(); !it->done(); it->next()) {
            if (acceptsObject(point, it->current()))
                return true;
        }
        return false;
    }
    for (auto it = selection->newIterator(); !it->done(); it->next()) {
        if (acceptsObject(point, it->current()))
            return true;
    }
    return false;
}

bool GViewer::resolveDragObjects(UDragPack* package)
{
    QM_ASSERT(package, "a drag package to resolve");
    if (package->isSource(this) || (package->getFlags() & UDragPack::kExternal))
        return false;
    GViewer* owner = nullptr;
    GSelection* selection = draggedSelection(package, owner);
    if (!selection || !owner || selection->isEmpty())
        return false;
    // The new data is filled completely before it replaces the old, because the selection being
    // read comes from the old data.
    OPtr<IDataPackageWriter> data = UDragPack::createData();
    // Follows the same three cases as acceptsForeign, so the objects handed over are chosen the
    // way they were when the drag was judged.
    if (CmObject* single = owner->getDragObject(selection)) {
        data->addObject(single);
    } else if (selection->getKinds() == 2) {
        URect rect;
        CmLinkedList found;
        if (!owner->getSelectionRect(selection, rect) || !owner->findObjectsInRect(rect, found))
            return true;
        for (auto it = found.newIterator(); !it->done(); it->next())
            data->addObject(it->current());
    } else {
        for (auto it = selection->newIterator(); !it->done(); it->next())
            data->addObject(it->current());
    }
    package->setData(IPtr<IDataPackage>(data.get()));
    return true;
}

bool GViewer::onDragEnter(CmObject* object)
{
    UDragPack* package = asDragPack(object);
    if (!package)
        return false;
    bool own = package->isSource(this);
    // Inside another viewer only drags that began in this one are taken.
    if (!own && isNested())
        return false;
    UPoint point;
    packagePoint(this, point);
    String label;
    URect outline;
    // An own drag skips the other two questions. A foreign one needs a label or an outline to get
    // feedback; failing both, it can still be accepted below, without feedback and without the
    // manipulating state.
    if (own || acceptsDragEnter(point, package, label) || getObjectRect(package, outline)) {
        if (GEditController* controller = getEditController())
            controller->setManipulating(true);
        auto feedback = std::make_unique<UViewerDragFeedback>(this, package);
        if (usesDragFeedbackOption())
            feedback->setFlags(UViewerDragFeedback::kShowsCrossHair);
        package->setFeedback(std::move(feedback));
        return true;
    }
    return acceptsDrop(point, package);
}

// Ends the manipulating state that onDragEnter began.
bool GViewer::onDragLeave(CmObject*)
{
    if (GEditController* controller = getEditController())
        controller->setManipulating(false);
    return true;
}

bool GViewer::onDragOver(CmObject* object)
{
    UPoint point;
    packagePoint(this, point);
    // A null package, from an object of another type, is refused by acceptsDrop.
    return acceptsDrop(point, asDragPack(object));
}

// Builds a feedback object only to measure with it; it is never given to the package and is gone
// on return.
UPoint GViewer::dropOffset(UDragPack* package)
{
    UViewerDragFeedback measure(this, package);
    return measure.getGrabOffset();
}

int32 GViewer::onDrop(CmObject* object)
{
    UDragPack* package = asDragPack(object);
    int32 modifiers = EditInput::modifierState();
    if (m_tool)
        m_tool->setModifiers(modifiers);
    // The base handles only its own drags, so a subclass that accepts foreign objects has to deal
    // with their drop itself.
    if (!package || !package->isSource(this))
        return kDropRefused;
    // The constraint key is taken out before comparing: if it were 1 and the copy key 4, holding
    // both gives 5, then 4, still a copy. The match is exact, so a further key makes it a move.
    // Testing for 0 keeps a drop without keys a move even if a copy modifier is 0.
    int32 held = modifiers & ~GSelectTool::getConstraintModifier();
    bool shared = held != 0 && held == GSelectTool::getSharedCopyModifier();
    bool copy = held != 0 && (shared || held == GSelectTool::getCopyModifier());
    OPtr<GAction> action = adoptRef(new GAction("Edit", copy ? "Duplicate" : "Move"));
    if (shared)
        action->setInt("LightCopy", 1);
    UPoint offset = dropOffset(package);
    UPoint drop;
    packagePoint(this, drop);
    // The grab offset is taken off both points, so they name the dragged corner rather than the
    // pointer. A start at x 110, an offset of 10 and a drop at 150 give 100 and 140, a shift of
    // 40.
    auto* origin = new UPoint(package->getStartPoint().x - offset.x, package->getStartPoint().y);
    auto* destination = new UPoint(drop.x - offset.x, drop.y);
    if (m_options & kVerticalDragOffset) {
        origin->y -= offset.y;
        // Keeps the target from going above 0: a drop at y 5 with an offset of 8 gives -3, which
        // becomes 0. The origin is not limited.
        destination->y = std::max(0, destination->y - offset.y);
    }
    // The held axes come after the offset and the limit, so the destination takes the final origin
    // value and the shift on that axis is exactly 0.
    if (package->getFlags() & UDragPack::kHeldY)
        destination->y = origin->y;
    if (package->getFlags() & UDragPack::kHeldX)
        destination->x = origin->x;
    URect packSize = package->getDragRect();
    action->setObject("Origin", origin, true);
    action->setObject("Destination", destination, true);
    // Passed with false, unlike the two points from the heap, because it is a local variable that
    // the action must not own.
    action->setObject("Pack Size", &packSize, false);
    action->setObject("RefObject", package->getDropTarget(), false);
    FMessage interpret("Interpret");
    interpret.setObject("Action", action.get(), false);
    int32 answer = handleMessage(interpret);
    // The attributes are removed before returning, since the rectangle dies with this call.
    // Whoever handles the message must read or copy them while handling it.
    for (const char8* name : { "Origin", "Destination", "Pack Size", "RefObject" })
        action->removeAttribute(name);
    if (answer < 1)
        return kDropRefused;
    return copy ? kDropDuplicated : kDropMoved;
}

} // namespace Quillmark

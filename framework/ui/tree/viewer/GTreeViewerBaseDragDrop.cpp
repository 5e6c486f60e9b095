// Dragging entries out of a GTreeViewerBase and dropping objects into it.

#include "ui/tree/viewer/GTreeViewerBase.h"

#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/text/TranslationTable.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/actions/GActionProcessorBase.h"
#include "ui/tree/commands/GTreeMoveCommand.h"
#include "ui/tree/informers/GTreeInformer.h"
#include "ui/tree/selection/GSelection.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/tree/viewer/GTreeDragModifiers.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/dragdrop/UDragPack.h"

#include <memory>
#include <vector>

namespace Quillmark {

namespace {

void addObjectsOf(const GSelection& selection, CmContainer& out)
{
    for (auto objects = selection.newIterator(); !objects->done(); objects->next())
        out.add(objects->current());
}

// A foreign package's objects: those of its dragged selection, else its "CmObject" objects.
void collectForeignObjects(UDragPack* package, CmContainer& out)
{
    // A selection at index 0 wins: its objects are taken and nothing else in the package is looked
    // at.
    if (auto* selection = static_cast<GSelection*>(package->getObject(0, "GSelection"))) {
        addObjectsOf(*selection, out);
        return;
    }
    for (int32 i = 0; i < package->getObjectCount(); ++i) {
        if (CmObject* object = package->getObject(i, "CmObject"))
            out.add(object);
    }
}

// Only the source's own feedback is hidden around a redraw of the target marker.
bool hidesFeedback(UDragPack* package, UView* viewer)
{
    return package->isSource(viewer) && package->isFeedbackShown();
}

} // namespace

// The package is a local object and lasts only for this call. The informer's drop target is
// cleared once doDrag has returned, whatever the outcome of the drag.
void GTreeViewerBase::startDrag()
{
    stopTracking();
    GSelection* selection = getSelection();
    UDragPack package(selection, this, hasTreeOption(kCopyDragsAlways) ? UDragPack::kStartCopyAllowed : 0);
    package.setModifierKeys(std::make_unique<GTreeDragModifiers>(m_copyModifier, m_moveModifier));
    URect bounds;
    getSelectionRect(selection, bounds);
    OPtr<UBitmap> image;
    // With an empty rectangle the package gets no drag rect and doDrag gets a null image.
    if (!bounds.isEmpty()) {
        package.setDragRect(bounds);
        image = drawDragImage(bounds);
    }
    package.doDrag(image.get(), nullptr);
    m_informer->setDropTarget(nullptr);
}

// The port keeps the viewer's coordinates, moved so that bounds' origin is the image's.
OPtr<UBitmap> GTreeViewerBase::drawDragImage(const URect& bounds)
{
    OPtr<UBitmap> image = adoptRef(new UBitmap(Point(width(bounds), height(bounds)), 0));
    UOffscreen device(image.get(), this);
    UDrawPort port(this);
    // For bounds of (40, 100, 140, 120) the image is 100 by 20 and the shift is (-40, -100), so a
    // label located at (40, 100) is drawn at the image's origin.
    port.getTransform().translate(Point(-bounds.left, -bounds.top));
    for (auto entries = getSelection()->newEntryIterator(); !entries->done(); entries->next()) {
        GTreeRowLocation location;
        location.entry = static_cast<GTreeEntry*>(entries->current());
        URect label;
        if (locateLabel(location, label))
            drawEntryLabel(port, label, location.entry, false, false);
    }
    // drawEntryLabel raises this static flag for a highlighted entry and does not lower it again,
    // so it is lowered here before anything else is drawn.
    GTreeInformer::setSelectedDrawing(false);
    return image;
}

void GTreeViewerBase::collectDraggedObjects(UDragPack* package, CmContainer& out)
{
    // For the viewer's own drag the current selection is read instead of the package's contents.
    if (package->isSource(this))
        addObjectsOf(*getSelection(), out);
    else
        collectForeignObjects(package, out);
}

// One acceptable object is enough for true, and an empty list gives false. Objects that do not fit
// are filtered out later, by moveOwnEntries or dropForeignObjects.
bool GTreeViewerBase::takesSome(GTreeEntry* entry, CmContainer& objects)
{
    if (!entry->isFolder() && !entry->getDataObject())
        return false;
    // The informer is asked about the data object where there is one, and about the entry itself
    // only for a folder without data.
    CmObject* target = entry->getDataObject() ? entry->getDataObject() : entry;
    if (!m_informer->canInsert(nullptr, target))
        return false;
    for (auto items = objects.newIterator(); !items->done(); items->next()) {
        if (m_informer->canInsert(items->current(), target))
            return true;
    }
    return false;
}

// Besides answering, this stores the entry it finds as the informer's drop target, which onDrop
// reads later. The early refusal below leaves the stored target as it was.
bool GTreeViewerBase::acceptsDrop(const UPoint& point, UDragPack* package)
{
    if (!package || (m_informer->getFlags() & GTreeInformer::kNoEditing) || getRowCount() == 0)
        return false;
    CmLinkedList dragged;
    collectDraggedObjects(package, dragged);
    int32 pointed = getRowAt(point.y);
    std::vector<GTreeEntry*> above;
    // Gathers the rows from the top down to the pointed one: for row 2 it takes rows 0, 1 and 2
    // and stops at size 3. If the rows run out earlier, the point counts as below the last row.
    for (auto rows = newRowIterator(); pointed >= 0 && rows && !rows->done() && int32(above.size()) <= pointed; rows->next())
        above.push_back(rows->current());
    if (pointed < 0 || int32(above.size()) <= pointed) {
        // The root takes a drop below the last row, so that the drop reaches onDrop.
        GTreeEntry* root = getTree()->getRoot();
        GTreeEntry* target = takesSome(root, dragged) ? root : nullptr;
        changeDropTarget(target, package);
        return target != nullptr;
    }
    GTreeEntry* target = nullptr;
    // The search goes up row by row, not from child to parent. With a folder in row 0 and refusing
    // leaves in rows 1 and 2, a point on row 2 ends at row 0. With kDropOnRowOnly the pointed row
    // alone is asked.
    for (auto row = above.rbegin(); row != above.rend() && !target; ++row) {
        if (takesSome(*row, dragged))
            target = *row;
        else if (hasTreeOption(kDropOnRowOnly))
            break;
    }
    changeDropTarget(target, package);
    return target != nullptr;
}

void GTreeViewerBase::changeDropTarget(GTreeEntry* target, UDragPack* package)
{
    GTreeEntry* old = m_informer->getDropTarget();
    // An unchanged target costs no redraw and no flicker of the drag feedback while the pointer
    // moves within it.
    if (target == old)
        return;
    bool hide = hidesFeedback(package, this);
    if (hide)
        package->hideFeedback();
    // drawEntryLabel marks whichever entry the informer names as target, so the informer is
    // switched before each invalidation: to none for the old entry, to the new one for the new.
    m_informer->setDropTarget(nullptr);
    if (old)
        invalidateEntry(old);
    m_informer->setDropTarget(target);
    if (target)
        invalidateEntry(target);
    if (hide)
        package->showFeedback();
}

// Invalidates the marked entry while the informer names no target, then puts the target back. Both
// callers clear it for good right afterwards.
void GTreeViewerBase::eraseDropMarker(UDragPack* package)
{
    GTreeEntry* target = m_informer->getDropTarget();
    if (!target)
        return;
    // onDragLeave passes on the result of asDragPack untested, so the package may be null here.
    bool hide = package && hidesFeedback(package, this);
    if (hide)
        package->hideFeedback();
    m_informer->setDropTarget(nullptr);
    invalidateEntry(target);
    m_informer->setDropTarget(target);
    if (hide)
        package->showFeedback();
}

bool GTreeViewerBase::onDragLeave(CmObject* object)
{
    bool answer = GViewer::onDragLeave(object);
    eraseDropMarker(asDragPack(object));
    m_informer->setDropTarget(nullptr);
    return answer;
}

int32 GTreeViewerBase::onDrop(CmObject* object)
{
    UDragPack* package = asDragPack(object);
    if (!package)
        return kDropRefused;
    GTreeEntry* target = getDropTarget();
    // Without a stored target, acceptsDrop is run once more for the pointer's present position,
    // and its side effect supplies the target.
    if (!target) {
        UPoint point;
        UDragPack::pointerIn(this, point);
        acceptsDrop(point, package);
        target = getDropTarget();
    }
    // The target is already held in a local variable, so the informer's copy can be cleared before
    // the tree changes.
    eraseDropMarker(package);
    m_informer->setDropTarget(nullptr);
    if (!target)
        return kDropRefused;
    return package->isSource(this) ? moveOwnEntries(target, package) : dropForeignObjects(target, package);
}

int32 GTreeViewerBase::moveOwnEntries(GTreeEntry* target, UDragPack* package)
{
    GTree* tree = getTree();
    bool copy = package->isCopy();
    bool fetchedSeen = false;
    CmLinkedList kept;
    for (auto entries = getSelection()->newEntryIterator(); !entries->done(); entries->next()) {
        auto* entry = static_cast<GTreeEntry*>(entries->current());
        GTreeEntry* parent = entry->getParentEntry();
        // One selected entry without a parent, such as the root, refuses the whole drop and not
        // just that entry.
        if (!parent)
            return kDropRefused;
        bool fetched = parent->hasFlag(GTreeEntry::kEntryFetched);
        if (fetchedSeen && !fetched)
            return kDropRefused;
        fetchedSeen = fetchedSeen || fetched;
        // Entries the tree will not let go to this target are left out, and the rest still go.
        if (copy ? tree->canCopy(entry, target) : tree->canMove(entry, target))
            kept.add(entry);
    }
    if (kept.isEmpty())
        return kDropRefused;
    if (copy && m_informer->copyEntries(kept, target))
        return kDropDuplicated;
    if (!copy && m_informer->moveEntries(kept, target))
        return kDropMoved;
    if (fetchedSeen) {
        if (tree->moveEntries(kept, target))
            tree->changed(1);
    } else if (GActionProcessorBase* processor = getActionProcessor()) {
        OPtr<GAction> action = adoptRef(new GAction);
        // Each entry gets its own command, but all of them go into one action and are performed
        // together.
        for (auto entries = kept.newIterator(); !entries->done(); entries->next())
            action->addTarget(new GTreeMoveCommand(*tree, static_cast<GTreeEntry*>(entries->current()), target, false), false);
        processor->perform(action, TranslationTable::translateText(u"Move"));
    }
    return kDropMoved;
}

// Objects pass three stages: the tree filters them, the informer may handle the drop itself, and
// otherwise it says which objects to insert.
int32 GTreeViewerBase::dropForeignObjects(GTreeEntry* target, UDragPack* package)
{
    CmLinkedList dropped;
    collectForeignObjects(package, dropped);
    CmLinkedList accepted;
    for (auto objects = dropped.newIterator(); !objects->done(); objects->next()) {
        if (getTree()->canAccept(target, objects->current()))
            accepted.add(objects->current());
    }
    // A nonzero answer means the informer has settled the drop, and it becomes the result. Zero
    // lets the insertion below go on.
    if (int32 answer = m_informer->dropObjects(accepted, target, package))
        return answer;
    CmLinkedList inserted;
    m_informer->collectDropObjects(accepted, inserted);
    if (inserted.isEmpty())
        return kDropRefused;
    OPtr<GAction> action = adoptRef(new GAction);
    insertObjects(target, inserted, *action, u"Insert");
    return kDropDuplicated;
}

} // namespace Quillmark

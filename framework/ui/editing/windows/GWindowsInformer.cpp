/*
 * Supplies a tree with the desktop's windows and rebuilds it when the desktop reports a change of
 * its window list. The tree asks for titles and children through the overrides here, starting from
 * the desktop as root object. The constructor registers with the desktop and the destructor signs
 * off, so that notify is called in between.
 */
#include "ui/editing/windows/GWindowsInformer.h"

#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/tree/selection/GSelection.h"
#include "ui/tree/viewer/GTreeViewerBase.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

constexpr int32 kDoubleClick = 0x1;
constexpr int32 kCellEditMoves = 0x2;

// Lets the desktop through as well, since the root needs a title and children like the other
// entries.
UWindow* windowOf(CmObject* object)
{
    return object && object->isTypeOf("UWindow", true) ? static_cast<UWindow*>(object) : nullptr;
}

OPtr<GTree> desktopTree()
{
    return adoptRef(new GTree(nullptr, UDesktop::instance(), 0));
}

} // namespace

GWindowsInformer::GWindowsInformer()
    : GTreeInformer(desktopTree().get(), kInformerFlags)
{
    // Has to wait for this constructor's body: during the base constructor the overrides that list
    // the windows are not yet in force.
    getTree()->expandAll(true);
    if (UDesktop* desktop = UDesktop::instance())
        desktop->addDependent(this);
}

GWindowsInformer::~GWindowsInformer()
{
    if (UDesktop* desktop = UDesktop::instance())
        desktop->removeDependent(this);
}

const char16* GWindowsInformer::getTitle(CmObject* object)
{
    UWindow* window = windowOf(object);
    return window ? window->getName().wideText() : nullptr;
}

bool GWindowsInformer::canHaveChildren(CmObject* object, GTreeEntry*)
{
    return windowOf(object) != nullptr;
}

bool GWindowsInformer::collectChildren(CmObject* object, CmContainer& objects, int32&)
{
    UWindow* window = windowOf(object);
    if (!window)
        return true;
    // The desktop answers with its window list, other windows with those they own.
    const CmLinkedList& contained = window->isA("UDesktop") ? static_cast<UDesktop*>(window)->getWindows()
                                                            : window->getOwnedWindows();
    for (int32 index = 0; index < contained.count(); ++index) {
        CmObject* item = contained.at(index);
        if (windowOf(item))
            objects.add(item);
    }
    return true;
}

bool GWindowsInformer::beginEdit(GTreeEntry* entry, const URect&, int32, GViewer*, int32 mode)
{
    // Takes a double click only without the cell edit bit: mode 1 passes, 2 and 3 are refused.
    if (!(mode & kDoubleClick) || (mode & kCellEditMoves) || !entry)
        return false;
    UWindow* window = windowOf(entry->getDataObject());
    if (!window)
        return false;
    window->activate();
    // Comes after activate, which may move the focus, and gives it to the first viewer.
    if (UDesktop* desktop = UDesktop::instance(); desktop && getViewer(0))
        desktop->setFocus(getViewer(0));
    return true;
}

void GWindowsInformer::notify(CmObject* changed, int32 message)
{
    if (!changed || changed != UDesktop::instance() || message != UDesktop::kWindowListChanged)
        return;
    // Selection and current entry refer to entries of the tree, so the viewers must let go of them
    // before clear. Sizes are updated only after the tree is filled again, as they depend on its
    // new content.
    for (int32 index = 0; index < countViewers(); ++index) {
        GViewer* viewer = getViewer(index);
        if (GSelection* selection = viewer->getSelection())
            selection->removeAll();
        if (viewer->isTypeOf("GTreeViewerBase", true))
            static_cast<GTreeViewerBase*>(viewer)->setCurrentEntry(nullptr, false, false, false);
    }
    getTree()->clear();
    getTree()->expandAll(true);
    for (int32 index = 0; index < countViewers(); ++index) {
        GViewer* viewer = getViewer(index);
        if (viewer->isTypeOf("GTreeViewerBase", true))
            static_cast<GTreeViewerBase*>(viewer)->updateSize(true, true);
        viewer->redraw();
    }
}

} // namespace Quillmark

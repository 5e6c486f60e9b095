/*
 * Presents a menu as a tree, narrows it by a search text and records the item the user picks. The
 * search state lives in the menu items themselves: search marks the matches, applyVisibility
 * derives the hidden marks from them, and acceptEntry reads those when the tree is shown again
 * after refresh. Informers on the same menu therefore share their marks. A pick goes through
 * choose, which stores the item before it closes the viewer's window, so the popup's owner can
 * read chosenItem afterwards.
 */
#include "ui/tree/menutree/UMenuTreeInformer.h"

#include "base/objects/containers/CmContainer.h"
#include "base/objects/text/IObjectDescription.h"
#include "base/objects/text/IObjectDescriptionList.h"
#include "base/objects/text/IStringMatchList.h"
#include "base/objects/text/IStringMatcher.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "base/objects/tree/GTreeIterator.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UMenuItem.h"
#include "ui/tree/menutree/UMenuTreeItemFilter.h"
#include "ui/tree/viewer/GTreeViewerBase.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

// The informer's beginEdit modes that open an entry: a double click and "Open".
constexpr int32 kDoubleClickMode = 1;
constexpr int32 kOpenMode = 4;
// The menu item flag of the current choice.
constexpr uint32 kCurrentChoice = UMenuItem::kChecked;
// Up to this many groups, a fresh tree shows every entry expanded.
constexpr int32 kMostGroupsExpanded = 3;

UMenuItem* menuItemOf(CmObject* object)
{
    return object ? UMenuItem::cast(object) : nullptr;
}

UMenuItem* itemOf(GTreeEntry* entry)
{
    return entry ? menuItemOf(entry->getDataObject()) : nullptr;
}

// False for null, so callers can pass on an entry that has no menu item without checking it first.
bool isLeaf(UMenuItem* item)
{
    return item && !item->getSubMenu();
}

bool isShown(UMenuItem* item)
{
    return item && !item->isSeparator() && item->isEnabled();
}

bool hasMark(UMenuItem& item, const char8* mark)
{
    return item.getAttributes().find(mark) != nullptr;
}

// The presence of the attribute is what hasMark tests, so switching a mark off removes it instead
// of storing 0.
void setMark(UMenuItem& item, const char8* mark, bool on)
{
    if (on)
        item.getAttributes().setInt(mark, 1);
    else
        item.getAttributes().remove(mark);
}

OPtr<GTree> makeMenuTree(UMenu* menu)
{
    OPtr<GTree> tree = adoptRef(new GTree(nullptr, menu));
    tree->getRoot()->setFlag(GTreeEntry::kEntryExpanded | GTreeEntry::kEntryMayHaveChildren, true);
    return tree;
}

} // namespace

UMenuTreeInformer::UMenuTreeInformer(UMenu* menu, UValue* chooseSelected)
    : GTreeInformer(makeMenuTree(menu).get(), kMenuTreeFlags)
    , m_chooseSelected(chooseSelected)
    , m_menu(menu)
{
    QM_ASSERT(menu, "a menu tree shows a menu");
}

// The copy works on the same menu and so sees the same marks; filter and search list are shared by
// reference.
UMenuTreeInformer::UMenuTreeInformer(const UMenuTreeInformer& other)
    : GTreeInformer(other)
    , m_chooseSelected(other.m_chooseSelected)
    , m_filter(other.m_filter)
    , m_chosenItem(other.m_chosenItem)
    , m_menu(other.m_menu)
    , m_searchList(other.m_searchList)
{
}

// Walks the menu through a plain pointer, which is why the menu has to be still alive here.
UMenuTreeInformer::~UMenuTreeInformer()
{
    removeMarks(kMatchMark);
    removeMarks(kHiddenMark);
}

const char16* UMenuTreeInformer::getTitle(CmObject* object)
{
    UMenuItem* item = menuItemOf(object);
    return item ? item->getTitle().wideText() : nullptr;
}

bool UMenuTreeInformer::canHaveChildren(CmObject* object, GTreeEntry*)
{
    UMenuItem* item = menuItemOf(object);
    return item && item->getSubMenu();
}

bool UMenuTreeInformer::collectChildren(CmObject* object, CmContainer& objects, int32&)
{
    UMenuItem* item = menuItemOf(object);
    UMenu* menu = item ? item->getSubMenu() : nullptr;
    if (!menu)
        return false;
    // Items hidden by a search are collected too; leaving them out is up to acceptEntry, so a new
    // search text needs no new children. A sub-menu without a shown item still counts as a group
    // and gives true with nothing added.
    for (int32 i = 0; i < menu->countItems(); ++i) {
        UMenuItem* child = menu->getItem(i);
        if (isShown(child))
            objects.add(child);
    }
    return true;
}

bool UMenuTreeInformer::acceptEntry(GTreeEntry* entry)
{
    if (!entry || !getTree() || entry == getTree()->getRoot())
        return true;
    UMenuItem* item = itemOf(entry);
    return !item || !hasMark(*item, kHiddenMark);
}

bool UMenuTreeInformer::beginEdit(GTreeEntry* entry, const URect&, int32, GViewer*, int32 mode)
{
    if (mode != kDoubleClickMode && mode != kOpenMode)
        return false;
    return choose(itemOf(entry));
}

// Reads the current entry from the viewer instead of the arguments; without a current entry the
// value is disabled.
void UMenuTreeInformer::selectionChanged(GViewer*, int32, CmObject*)
{
    if (m_chooseSelected)
        m_chooseSelected->setEnabled(isLeaf(itemOf(currentEntry())));
}

void UMenuTreeInformer::chooseSelected()
{
    choose(itemOf(currentEntry()));
}

bool UMenuTreeInformer::choose(UMenuItem* item)
{
    // A group, a null item or one the filter refuses leaves the earlier choice and the window as
    // they are.
    if (!isLeaf(item) || (m_filter && !m_filter->accept(*item, 0)))
        return false;
    m_chosenItem = item;
    closeViewerWindow();
    return true;
}

GTreeEntry* UMenuTreeInformer::currentEntry() const
{
    GViewer* viewer = getViewer(0);
    if (!viewer || !viewer->isTypeOf("GTreeViewerBase", true))
        return nullptr;
    return static_cast<GTreeViewerBase*>(viewer)->getCurrentEntry();
}

void UMenuTreeInformer::closeViewerWindow()
{
    GViewer* viewer = getViewer(0);
    UWindow* window = viewer ? viewer->getWindow() : nullptr;
    if (window)
        window->deferClose();
}

void UMenuTreeInformer::setItemFilter(UMenuTreeItemFilter* filter)
{
    m_filter = filter;
}

void UMenuTreeInformer::removeMarks(const char8* mark)
{
    removeMarks(*m_menu, mark);
}

void UMenuTreeInformer::removeMarks(UMenu& menu, const char8* mark)
{
    // Goes through the menu and not the tree, so it also reaches items that the tree leaves out.
    for (int32 i = 0; i < menu.countItems(); ++i) {
        UMenuItem* item = menu.getItem(i);
        if (!item)
            continue;
        setMark(*item, mark, false);
        if (UMenu* sub = item->getSubMenu())
            removeMarks(*sub, mark);
    }
}

void UMenuTreeInformer::search(const char16* text)
{
    if (!text || !*text) {
        // The match marks may stay, since acceptEntry looks at the hidden marks alone and the next
        // search clears them before it sets new ones.
        removeMarks(kHiddenMark);
        refresh();
        return;
    }
    // Matches inside collapsed groups would otherwise stay out of sight.
    getTree()->expandAll(true);
    if (m_searchList) {
        removeMarks(kMatchMark);
    } else {
        // Built at the first search and reused, so it keeps the titles as they were then.
        m_searchList = adoptRef(createObjectDescriptionList());
        if (!m_searchList)
            return;
        fillSearchList(*m_menu);
    }
    IPtr<IStringMatcher> matcher = adoptRef(createStringMatcher(text));
    IPtr<IStringMatchList> matches = matcher ? adoptRef(matcher->createMatchList(m_searchList)) : nullptr;
    // Without a matcher or a match list nothing gets marked, and applyVisibility then hides all
    // items.
    for (int32 i = 0; matches && i < matches->getCount(); ++i) {
        if (UMenuItem* item = UMenuItem::cast(matches->getDescription(i)->getObject()))
            setMark(*item, kMatchMark, true);
    }
    applyVisibility(*m_menu, false);
    refresh();
}

void UMenuTreeInformer::fillSearchList(UMenu& menu)
{
    for (int32 i = 0; i < menu.countItems(); ++i) {
        UMenuItem* item = menu.getItem(i);
        if (!item || item->isSeparator())
            continue;
        // Groups are added like leaves, so a search can match a group's title and thereby show
        // what is below it.
        m_searchList->add(item, item->getTitle().wideText(), nullptr);
        if (UMenu* sub = item->getSubMenu())
            fillSearchList(*sub);
    }
}

// Whether any item of menu is visible; an item is when it matches, when an item above it
// matched, or when an item below it is visible.
bool UMenuTreeInformer::applyVisibility(UMenu& menu, bool aboveMatched)
{
    bool anyVisible = false;
    for (int32 i = 0; i < menu.countItems(); ++i) {
        UMenuItem* item = menu.getItem(i);
        if (!item || item->isSeparator())
            continue;
        bool matched = aboveMatched || hasMark(*item, kMatchMark);
        UMenu* sub = item->getSubMenu();
        // Computed before visible, and even when the item itself matched, because the recursion
        // also resets the hidden marks below; skipping it would leave those of the previous
        // search. Take a group "Sort" with "Name" and "Date": if "Date" alone matches, "Sort" is
        // visible through below and "Name" is hidden; if "Sort" matches, all three are visible.
        bool below = sub && applyVisibility(*sub, matched);
        bool visible = matched || below;
        setMark(*item, kHiddenMark, !visible);
        anyVisible = anyVisible || visible;
    }
    return anyVisible;
}

void UMenuTreeInformer::refresh()
{
    // The cached rows are dropped before the viewers hear of the change, so that they do not
    // redraw from rows of the old filter state.
    getTree()->invalidateRowCaches();
    entryChanged(getTree()->getRoot(), false, true);
}

void UMenuTreeInformer::showCurrent()
{
    GTree* tree = getTree();
    tree->expandAll(false);
    // The loop below has to see the entries of collapsed groups as well, so they are fetched
    // first.
    tree->fetchAll();
    int32 groups = 0;
    GTreeEntry* current = nullptr;
    for (GTreeIterator entries(*tree, GTreeIterator::kIterDescend); !entries.done(); entries.next()) {
        UMenuItem* item = itemOf(entries.current());
        if (!item || entries.current() == tree->getRoot())
            continue;
        if (item->getSubMenu())
            ++groups;
        if (!current && item->hasFlags(kCurrentChoice))
            current = entries.current();
    }
    // With 3 groups the whole tree opens; with 4 it stays collapsed apart from the path to the
    // current entry.
    if (groups <= kMostGroupsExpanded)
        tree->expandAll(true);
    // Starts at the parent, so a current entry that is itself a group is not opened by this loop.
    for (GTreeEntry* parent = current ? current->getParentEntry() : nullptr; parent; parent = parent->getParentEntry())
        tree->setExpanded(parent, true);
    refresh();
    GViewer* viewer = getViewer(0);
    if (current && viewer && viewer->isTypeOf("GTreeViewerBase", true))
        static_cast<GTreeViewerBase*>(viewer)->setCurrentEntry(current, false, true, true);
}

} // namespace Quillmark

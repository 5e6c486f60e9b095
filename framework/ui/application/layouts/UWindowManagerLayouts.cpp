// The window manager's operations on its layouts and workspaces, and the per-project data.
#include "ui/application/layouts/UWindowManager.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/objects/text/TranslatableText.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

constexpr const char8* kWorkspacesKey = "Workspaces";
constexpr const char8* kActiveIndexKey = "Active Workspace Index";
constexpr const char8* kProjectListKey = "Layouts";
constexpr const char8* kProjectLayoutsKey = "Project Layouts";

// newWorkspace fills in the number, so a replacement text needs exactly one %d that takes an
// int32.
TranslatableText workspaceNameText { u"Workspace %d" };
TranslatableText newLayoutTitle { u"New Window Layout" };
TranslatableText recaptureTitle { u"Recapture Layout" };
TranslatableText newWorkspaceTitle { u"New Workspace" };

UWindowManager::NamingDialog g_namingDialog = nullptr;

// Works on a fresh copy, so the flag never changes on the source layout, which may still sit in
// another list.
OPtr<UWindowLayout> copyWithFlag(const UWindowLayout& layout, uint16 flag, bool on)
{
    OPtr<UWindowLayout> copy = adoptRef(new UWindowLayout(layout));
    copy->setFlags(flag, on);
    return copy;
}

} // namespace

void UWindowManager::setNamingDialog(NamingDialog dialog) { g_namingDialog = dialog; }

// Answers false when no dialog is installed, which callers treat like a cancelled dialog and give
// up.
bool UWindowManager::runNamingDialog(UWindowLayout& layout, const char16* title)
{
    return g_namingDialog && g_namingDialog(layout, String(title));
}

void UWindowManager::changedAndModified()
{
    rebuildMenus();
    setModified();
}

// Does nothing when no layout is current, which spares a menu rebuild and a modified mark.
void UWindowManager::clearCurrentLayout()
{
    if (!m_currentLayout)
        return;
    m_currentLayout = nullptr;
    changedAndModified();
}

// Captures the present windows into a new layout that takes over name and id from source. Flags
// are not taken over, so the caller has to pass each one the result needs, including kLocked. A
// failed capture gives null and leaves source as it was.
OPtr<UWindowLayout> UWindowManager::snapshotOf(const UWindowLayout& source, uint16 flags)
{
    OPtr<UWindowLayout> snapshot = adoptRef(new UWindowLayout(source.getName()));
    snapshot->setId(source.getId());
    snapshot->setFlags(flags, true);
    if (!snapshot->capture(m_context))
        return nullptr;
    return snapshot;
}

void UWindowManager::replaceWorkspace(int32 index, OPtr<UWindowLayout> workspace)
{
    QM_ASSERT(index >= 0 && index < getWorkspaceCount(), "workspace index out of range");
    // m_activeWorkspace is a plain pointer to an entry of m_workspaces. The comparison must come
    // before the assignment, which may release the old object, and the pointer is then moved to
    // the new one.
    bool wasActive = m_workspaces[size_t(index)].get() == m_activeWorkspace;
    m_workspaces[size_t(index)] = std::move(workspace);
    if (wasActive)
        m_activeWorkspace = m_workspaces[size_t(index)].get();
}

// Gives -1 when the capture fails or the dialog is cancelled, and the list is then unchanged. On
// success the answer is 1 with a dialog and the index of the new layout without one.
int32 UWindowManager::newLayout(bool withDialog)
{
    String name;
    name.printf("Layout %d", getLayoutCount() + 1);
    OPtr<UWindowLayout> layout = adoptRef(new UWindowLayout(name));
    if (!layout->capture(m_context))
        return -1;
    if (withDialog && !runNamingDialog(*layout, newLayoutTitle.get()))
        return -1;
    getCurrentList().push_back(layout);
    setCurrentLayout(layout.get());
    changedAndModified();
    return withDialog ? 1 : indexOfLayout(layout.get());
}

bool UWindowManager::recaptureLayout()
{
    if (!m_currentLayout || !runNamingDialog(*m_currentLayout, recaptureTitle.get()))
        return false;
    m_currentLayout->capture(m_context);
    changedAndModified();
    return true;
}

bool UWindowManager::applyLayout(int32 index)
{
    UWindowLayout* layout = getLayout(index);
    if (!layout)
        return false;
    setCurrentLayout(layout);
    layout->apply(m_context);
    // An unlocked active workspace takes on the arrangement just applied, as a copy under its own
    // name. A locked one keeps its stored content although the windows on screen have changed.
    if (m_activeWorkspace && !m_activeWorkspace->isLocked()) {
        OPtr<UWindowLayout> copy = copyWithFlag(*layout, UWindowLayout::kWorkspace, true);
        copy->setName(m_activeWorkspace->getName());
        replaceWorkspace(getActiveWorkspaceIndex(), std::move(copy));
    }
    changed(1);
    return true;
}

bool UWindowManager::removeLayout(int32 index)
{
    UWindowLayout* layout = getLayout(index);
    if (!layout)
        return false;
    // The current layout is let go before its entry is erased, so it does not refer to a layout
    // that has left the list.
    if (layout == m_currentLayout)
        clearCurrentLayout();
    LayoutList& list = getCurrentList();
    list.erase(list.begin() + index);
    changedAndModified();
    return true;
}

bool UWindowManager::toggleLayoutLock(int32 index)
{
    UWindowLayout* layout = getLayout(index);
    if (!layout)
        return false;
    layout->setFlags(UWindowLayout::kLocked, !layout->isLocked());
    // The Workspaces menu shows no layouts, so a change of lock only needs the modified mark and
    // the notification, not a rebuild.
    setModified();
    changed(1);
    return true;
}

bool UWindowManager::setLayoutName(int32 index, const String& name)
{
    if (UWindowLayout* layout = getLayout(index)) {
        layout->setName(name);
        changedAndModified();
    }
    // The answer is true even when index names no layout; only a real rename marks the data as
    // modified.
    return true;
}

void UWindowManager::setLayoutId(int32 index, int32 id)
{
    if (UWindowLayout* layout = getLayout(index)) {
        layout->setId(id);
        changedAndModified();
    }
}

bool UWindowManager::layoutToWorkspace(int32 index)
{
    UWindowLayout* layout = getLayout(index);
    if (!layout)
        return false;
    // The workspace is a separate copy, so later changes to it do not reach the layout it came
    // from.
    m_workspaces.push_back(copyWithFlag(*layout, UWindowLayout::kWorkspace, true));
    changedAndModified();
    return true;
}

// Returns a new layout that belongs to the caller and is in neither list.
UWindowLayout* UWindowManager::captureLayout(int64 context)
{
    auto* layout = new UWindowLayout;
    // The previous recording setting is saved and put back, so a caller that had already switched
    // it on finds it still on.
    bool recording = isRecordingScreenSize();
    setRecordingScreenSize(true);
    layout->capture(context);
    setRecordingScreenSize(recording);
    return layout;
}

// Starts with an empty layout rather than a capture of the windows. The default name uses the
// count plus one, so with three workspaces it is "Workspace 4", which can repeat a name after a
// removal.
int32 UWindowManager::newWorkspace(bool withDialog)
{
    String name;
    name.printf(workspaceNameText.get(), getWorkspaceCount() + 1);
    OPtr<UWindowLayout> workspace = adoptRef(new UWindowLayout(name));
    workspace->setFlags(UWindowLayout::kWorkspace, true);
    if (withDialog && !runNamingDialog(*workspace, newWorkspaceTitle.get()))
        return -1;
    // The workspace has to be in the list before activation, because activateWorkspace looks it up
    // by index. The menus are rebuilt there too.
    m_workspaces.push_back(workspace);
    setModified();
    int32 position = getWorkspaceCount() - 1;
    activateWorkspace(position);
    return position;
}

bool UWindowManager::activateWorkspace(int32 index)
{
    UWindowLayout* workspace = getWorkspace(index);
    // Choosing the active workspace again is refused while it is unlocked. When it is locked the
    // call goes on and applies the stored arrangement again, which undoes any moves made since.
    if (!workspace || (workspace == m_activeWorkspace && !workspace->isLocked()))
        return false;
    setRecordingScreenSize(true);
    // An unlocked workspace remembers how it was left: its entry is replaced by a snapshot before
    // the windows change. A locked one is skipped and keeps its fixed arrangement, and if the
    // snapshot fails the older content stays.
    if (m_activeWorkspace && m_activeWorkspace != workspace && !m_activeWorkspace->isLocked()) {
        if (OPtr<UWindowLayout> snapshot = snapshotOf(*m_activeWorkspace, UWindowLayout::kWorkspace))
            replaceWorkspace(getActiveWorkspaceIndex(), std::move(snapshot));
    }
    // Set before the rebuild, since the check mark, the lock title and the number in the window
    // menu title are all read from it.
    m_activeWorkspace = workspace;
    workspace->apply(m_context);
    rebuildMenus();
    setRecordingScreenSize(false);
    return true;
}

// Unlocking and locking an inactive workspace only change the flag. Locking the active one first
// captures the windows, so that what gets fixed is the arrangement on screen and not the one
// stored earlier.
bool UWindowManager::toggleWorkspaceLock(int32 index)
{
    UWindowLayout* workspace = getWorkspace(index);
    if (!workspace)
        return false;
    if (workspace->isLocked()) {
        workspace->setFlags(UWindowLayout::kLocked, false);
    } else if (workspace == m_activeWorkspace) {
        setRecordingScreenSize(true);
        OPtr<UWindowLayout> snapshot = snapshotOf(*workspace, UWindowLayout::kWorkspace | UWindowLayout::kLocked);
        setRecordingScreenSize(false);
        // If the capture fails the workspace stays unlocked with its old content, and the menus
        // are not rebuilt.
        if (!snapshot)
            return false;
        replaceWorkspace(index, std::move(snapshot));
    } else {
        workspace->setFlags(UWindowLayout::kLocked, true);
    }
    rebuildMenus();
    return true;
}

bool UWindowManager::removeWorkspace(int32 index)
{
    UWindowLayout* workspace = getWorkspace(index);
    // The active workspace cannot be removed, which keeps m_activeWorkspace from pointing at an
    // erased entry.
    if (!workspace || workspace == m_activeWorkspace)
        return false;
    m_workspaces.erase(m_workspaces.begin() + index);
    changedAndModified();
    return true;
}

bool UWindowManager::setWorkspaceName(int32 index, const String& name)
{
    if (UWindowLayout* workspace = getWorkspace(index)) {
        workspace->setName(name);
        changedAndModified();
    }
    return true;
}

void UWindowManager::setWorkspaceId(int32 index, int32 id)
{
    if (UWindowLayout* workspace = getWorkspace(index)) {
        workspace->setId(id);
        changedAndModified();
    }
}

bool UWindowManager::workspaceToLayout(int32 index)
{
    UWindowLayout* workspace = getWorkspace(index);
    if (!workspace)
        return false;
    OPtr<UWindowLayout> layout;
    // The stored content of an active, unlocked workspace may be out of date, as it is refreshed
    // when the workspace is left. Such a workspace is captured anew, and the others are copied
    // with the workspace flag taken off.
    if (workspace != m_activeWorkspace || workspace->isLocked())
        layout = copyWithFlag(*workspace, UWindowLayout::kWorkspace, false);
    else
        layout = snapshotOf(*workspace, 0);
    if (!layout)
        return false;
    getCurrentList().push_back(layout);
    changedAndModified();
    return true;
}

void UWindowManager::setUseLayoutIDs(bool on)
{
    setFlags(kUseLayoutIds, on);
    changedAndModified();
}

void UWindowManager::setUseProjectLayouts(bool on)
{
    setFlags(kUseProjectLayouts, on);
    clearCurrentLayout();
    changedAndModified();
}

bool UWindowManager::storeProjectState(FAttributes& tree)
{
    auto* workspaces = new FAttributes;
    workspaces->setInt64(kActiveIndexKey, getActiveWorkspaceIndex());
    storeLayoutList(*workspaces, m_workspaces);
    tree.setObject(kWorkspacesKey, workspaces, true);
    auto* layouts = new FAttributes;
    storeLayoutList(*layouts, getCurrentList());
    tree.setObject(kProjectLayoutsKey, layouts, true);
    return true;
}

// Replaces the content of list. The loop ends when getSubList gives null, so it relies on each
// call moving on to the next stored entry.
void UWindowManager::fillFrom(FAttributes* tree, LayoutList& list, uint16 flags)
{
    list.clear();
    while (OPtr<FAttributes> entry = adoptRef(tree->getSubList(kProjectListKey))) {
        OPtr<UWindowLayout> layout = adoptRef(new UWindowLayout);
        layout->restoreAttributes(*entry);
        layout->setFlags(flags, true);
        list.push_back(layout);
    }
}

bool UWindowManager::restoreProjectState(FAttributes& tree)
{
    FAttributes* workspaces = tree.getAttributes(kWorkspacesKey);
    if (!workspaces)
        return false;
    // Cleared before the list is refilled, because it points to an entry that fillFrom drops.
    m_activeWorkspace = nullptr;
    fillFrom(workspaces, m_workspaces, 0);
    int64 active = -1;
    // The 64-bit value is checked against the restored count before it is narrowed. A stored index
    // of 5 with three workspaces is looked up as -1 instead.
    if (workspaces->getInt64(kActiveIndexKey, active))
        m_activeWorkspace = getWorkspace(active >= 0 && active < getWorkspaceCount() ? int32(active) : -1);
    if (FAttributes* project = tree.getAttributes(kProjectLayoutsKey)) {
        clearCurrentLayout();
        fillFrom(project, m_projectLayouts, 0);
    }
    // Applies only when exactly one workspace was restored. Layouts from the second on are added
    // as workspaces, so four layouts give 1 + 3 = 4 workspaces.
    if ((m_flags & kAutoInstantiate) && getWorkspaceCount() == 1 && m_layouts.size() > 1)
        for (size_t i = 1; i < m_layouts.size(); ++i)
            m_workspaces.push_back(copyWithFlag(*m_layouts[i], UWindowLayout::kWorkspace, true));
    rebuildMenus();
    return true;
}

// Takes the workspaces from the given list, else from copies of the layouts if kAutoInstantiate is
// set, else makes a single "Main". Each branch leaves at least one entry, which the call to
// front() further down needs.
void UWindowManager::resetWorkspaces(const LayoutList* list)
{
    m_workspaces.clear();
    m_activeWorkspace = nullptr;
    if (list && !list->empty()) {
        // This copies references, so the workspaces are the same objects as in the caller's list;
        // the next branch makes separate copies.
        m_workspaces = *list;
    } else if ((m_flags & kAutoInstantiate) && !m_layouts.empty()) {
        for (const OPtr<UWindowLayout>& layout : m_layouts)
            m_workspaces.push_back(copyWithFlag(*layout, UWindowLayout::kWorkspace, true));
    } else {
        OPtr<UWindowLayout> main = adoptRef(new UWindowLayout(String(u"Main")));
        main->setFlags(UWindowLayout::kWorkspace, true);
        m_workspaces.push_back(main);
    }
    m_activeWorkspace = m_workspaces.front().get();
    // The project layouts are about to be replaced, so a current layout is dropped first when they
    // are in use.
    if ((m_flags & kUseProjectLayouts) && m_currentLayout)
        clearCurrentLayout();
    m_projectLayouts = m_layouts;
    rebuildMenus();
}

bool UWindowManager::reopenWindow(UWindow* window, CmObject* object)
{
    QM_ASSERT(window, "reopening no window");
    bool restored = false;
    if (object && object->isTypeOf("UWindowLayout", true)) {
        auto* layout = static_cast<UWindowLayout*>(object);
        setRecordingScreenSize(true);
        restored = layout->restoreWindow(window);
        if (restored)
            layout->apply(m_context);
        setRecordingScreenSize(false);
    }
    // Also reached when object is null or not a layout, so the window is shown and activated even
    // if there is nothing to restore it from.
    if (!restored) {
        window->show();
        window->activate();
    }
    return restored;
}

} // namespace Quillmark

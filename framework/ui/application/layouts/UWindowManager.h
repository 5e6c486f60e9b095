#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"
#include "ui/application/layouts/UWindowFactory.h"
#include "ui/application/layouts/UWindowLayout.h"

#include <vector>

namespace Quillmark {

class CmObject;
class FAttributes;
class UMenu;
class UWindow;

// The one process-wide keeper of the application's window arrangement: the global window
// layouts, the workspaces and the layouts of the current project, the options that steer
// them and the registry of window factories. It owns no window. The feature is off until
// the application calls enable: then the "Window Layouts" file is read after the
// preferences and written with them. The current layout list is the project's while use
// project layouts is on, else the global one. Menu rebuilding ends with changed(1) to the
// dependents. Main thread only.
class UWindowManager : public CmObject {
    QM_CMOBJECT_CLASS(UWindowManager, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    enum Flags : uint16 {
        kModified = 0x02,
        kRecordingScreenSize = 0x04,
        kCommandsOn = 0x08,
        kUseLayoutIds = 0x10,
        kUseProjectLayouts = 0x20,
        kAutoInstantiate = 0x40,
        // The options the binary form keeps.
        kStoredOptions = kUseLayoutIds | kUseProjectLayouts | kAutoInstantiate,
    };
    static constexpr int32 kStreamVersion = 1;
    static constexpr const char16* kFileName = u"Window Layouts";
    static constexpr const char8* kRootName = "Layouts";

    using LayoutList = std::vector<OPtr<UWindowLayout>>;

    UWindowManager();
    // Flags, reserved word, context, copies of the layouts and the same factories; the
    // active workspace and current layout are the copies at the same positions.
    UWindowManager(const UWindowManager& other);
    UWindowManager& operator=(const UWindowManager&) = delete;
    ~UWindowManager() override;

    // The manager, made on first use; creation does not enable the feature.
    static UWindowManager* instance();
    // The manager when it exists; null otherwise.
    static UWindowManager* existingInstance();
    // Deletes the manager (the application's shutdown).
    static void destroyInstance();
    static void enable();
    static bool isEnabled();

    [[nodiscard]] CmObject* clone() const override;

    void setCommandsEnabled(bool on);
    // Refills every Workspaces menu, retitles the Window menu and tells the dependents.
    void rebuildMenus();
    // A new Workspaces menu, kept in the manager's list; the caller owns it.
    [[nodiscard]] UMenu* createWorkspacesMenu();
    void buildWorkspacesMenu(UMenu& menu);
    // The Window menu's title: "Window" with the active workspace's number.
    String getWindowMenuTitle() const;
    // A destroyed menu leaves the list of Workspaces menus.
    void removeMenu(CmObject* menu);

    // Factory registry
    void addFactory(UWindowFactory* factory);
    bool removeFactory(UWindowFactory* factory);
    UWindowFactory* findFactory(const String& id) const;
    UWindowFactory* findFactoryForWindow(UWindow* window) const;
    int32 countFactories() const { return int32(m_factories.size()); }

    // Layouts of the current list
    LayoutList& getCurrentList() { return (m_flags & kUseProjectLayouts) ? m_projectLayouts : m_layouts; }
    int32 getLayoutCount() { return int32(getCurrentList().size()); }
    UWindowLayout* getLayout(int32 index);
    int32 indexOfLayout(const UWindowLayout* layout);
    String getLayoutName(int32 index);
    int32 getCurrentLayoutIndex() { return indexOfLayout(m_currentLayout); }
    bool isCurrentLayout(int32 index);
    UWindowLayout* getCurrentLayout() const { return m_currentLayout; }
    void setCurrentLayout(UWindowLayout* layout);
    LayoutList& getLayouts() { return m_layouts; }
    LayoutList& getProjectLayouts() { return m_projectLayouts; }

    // Workspaces
    LayoutList& getWorkspaces() { return m_workspaces; }
    int32 getWorkspaceCount() const { return int32(m_workspaces.size()); }
    UWindowLayout* getWorkspace(int32 index) const;
    String getWorkspaceName(int32 index) const;
    int32 getWorkspaceId(int32 index) const;
    int32 getActiveWorkspaceIndex() const;
    UWindowLayout* getActiveWorkspace() const { return m_activeWorkspace; }
    void setActiveWorkspace(UWindowLayout* workspace) { m_activeWorkspace = workspace; }

    // Layout operations on the current list. Indices out of range give false (-1, or no
    // effect for the id setters) and change nothing.
    // The new layout's position (1 with the dialog), -1 on failure or cancel.
    int32 newLayout(bool withDialog);
    bool recaptureLayout();
    bool applyLayout(int32 index);
    bool removeLayout(int32 index);
    bool toggleLayoutLock(int32 index);
    bool setLayoutName(int32 index, const String& name);
    void setLayoutId(int32 index, int32 id);
    bool layoutToWorkspace(int32 index);
    // A new layout, captured with its screen size, that no list holds; the caller owns it.
    [[nodiscard]] UWindowLayout* captureLayout(int64 context);

    // Workspace operations
    int32 newWorkspace(bool withDialog);
    bool activateWorkspace(int32 index);
    bool toggleWorkspaceLock(int32 index);
    // False for the active workspace.
    bool removeWorkspace(int32 index);
    bool setWorkspaceName(int32 index, const String& name);
    void setWorkspaceId(int32 index, int32 id);
    bool workspaceToLayout(int32 index);

    // Options and project data
    void setUseLayoutIDs(bool on);
    void setUseProjectLayouts(bool on);
    bool storeProjectState(FAttributes& tree);
    // False without a "Workspaces" sub-tree.
    bool restoreProjectState(FAttributes& tree);
    // The workspaces of a newly opened project: list's layouts, else copies of the global
    // layouts (auto-instantiate), else one empty "Main".
    void resetWorkspaces(const LayoutList* list);
    // Restores window through layout (a UWindowLayout) and applies it; else shows and
    // activates the window. Whether it was restored.
    bool reopenWindow(UWindow* window, CmObject* layout);

    // The naming dialog that new layouts and workspaces pass through: runs modally over
    // layout with the title and answers whether the user accepted (the layout then holds
    // the typed name). Installed by the dialog's own layer; without one every naming is
    // cancelled.
    using NamingDialog = bool (*)(UWindowLayout& layout, const String& title);
    static void setNamingDialog(NamingDialog dialog);
    // Opens the organizer; installed by the organizer's layer.
    using OrganizerOpener = void (*)();
    static void setOrganizerOpener(OrganizerOpener opener);
    // Asks the user for a number under the title; false when cancelled. Without one
    // "Workspace X" is always cancelled.
    using NumberAsker = bool (*)(const String& title, int32& number);
    static void setNumberAsker(NumberAsker asker);

    // Menu tags of the manager's entries.
    static constexpr int32 kNewLayoutTag = 2;
    static constexpr int32 kOrganizeLayoutsTag = 3;
    static constexpr int32 kFirstLayoutTag = 4;
    static constexpr int32 kLastLayoutTag = 1003;
    static constexpr int32 kRecaptureTag = 1024;
    static constexpr int32 kNewWorkspaceTag = 1025;
    static constexpr int32 kFirstWorkspaceTag = 1026;
    static constexpr int32 kLastWorkspaceTag = 2025;
    static constexpr int32 kOrganizeTag = 2046;
    static constexpr int32 kLockWorkspaceTag = 2048;
    // The most workspaces the menu lists before "More...".
    static constexpr int32 kMenuWorkspaces = 9;

    // Flags
    uint16 getFlags() const { return m_flags; }
    void setFlags(uint16 flags, bool on) { m_flags = on ? (m_flags | flags) : (m_flags & ~flags); }
    void setModified() { setFlags(kModified, true); }
    void clearModified() { setFlags(kModified, false); }
    bool isModified() const { return m_flags & kModified; }
    void setRecordingScreenSize(bool on) { setFlags(kRecordingScreenSize, on); }
    bool isRecordingScreenSize() const { return m_flags & kRecordingScreenSize; }
    int64 getContext() const { return m_context; }

    // "Layouts" (the global layouts) and the three option integers.
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    // Version 1; another version reads nothing and answers true.
    bool writeToStream(CmStreamContext& context) override;
    bool readFromStream(CmStreamContext& context) override;
    // -1 for every message while the feature is off.
    int32 handleMessage(FMessage& message) override;

    // A layout list on its own: list version 0, count and layouts.
    static bool writeLayoutList(CmStreamContext& context, const LayoutList& list);
    // Such a list followed by an int32 index: the layout there (reference added), or null.
    [[nodiscard]] static UWindowLayout* readLayoutFromStream(CmStreamContext& context);
    static bool storeLayoutList(FAttributes& attributes, const LayoutList& list);

private:
    // Reads a list of layouts into list; stops at the first that fails.
    static bool readLayoutList(CmStreamContext& context, LayoutList& list);
    void clearGlobalLayouts();
    // Becomes a handler of the command manager, when there is one, with its commands.
    void registerCommands();
    void dispatchTag(int32 tag);
    int32 interpretLayoutCommand(const String& name);
    int32 interpretWorkspaceCommand(const String& name);
    static void openOrganizer();
    // The position that number N addresses: N - 1, or with layout ids the first item of
    // list with id N (-1 when none).
    int32 positionFor(const LayoutList& list, int32 number) const;
    void retitleWindowMenus();
    static bool runNamingDialog(UWindowLayout& layout, const char16* title);
    // A snapshot with the flags, the name and id of source, captured now; null when the
    // capture fails.
    OPtr<UWindowLayout> snapshotOf(const UWindowLayout& source, uint16 flags);
    void replaceWorkspace(int32 index, OPtr<UWindowLayout> workspace);
    void clearCurrentLayout();
    void changedAndModified();
    static void fillFrom(FAttributes* tree, LayoutList& list, uint16 flags);

    uint16 m_flags = kAutoInstantiate;
    int16 m_reserved = -1;
    LayoutList m_layouts;
    LayoutList m_workspaces;
    LayoutList m_projectLayouts;
    UWindowLayout* m_activeWorkspace = nullptr;
    UWindowLayout* m_currentLayout = nullptr;
    std::vector<OPtr<UWindowFactory>> m_factories;
    std::vector<CmObject*> m_menus;
    int64 m_context = 0;
};

} // namespace Quillmark

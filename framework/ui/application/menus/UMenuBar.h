#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/object/CmObject.h"
#include "ui/application/controller/IKeyHandler.h"
#include "ui/application/menus/IMenuItemHolder.h"
#include "ui/application/menus/UMenuBarFace.h"
#include "ui/views/window/IWindowMenuBar.h"

#include <memory>

namespace Quillmark {

class CmContainer;
class IPlatformMenu;
class UMenu;
class UWindow;
class UWindowsMenu;

// The top menus of a window. Installed into a window it builds the platform menu bar;
// it runs the enabling pass of a menu about to open, the command chosen from it and the
// keys of its entries, and it can carry the Windows menu that lists the open windows.
// Main thread only.
class UMenuBar : public CmObject, public IWindowMenuBar, public IKeyHandler, public IMenuItemHolder {
    QM_CLASS(UMenuBar, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    enum Flags : uint32 {
        kInstalled = 0x1,
        kDisabled = 0x4,
        // Installing builds no platform menu bar.
        kNoPlatformBar = 0x8,
    };

    // The tags of the Windows menu's entries.
    static constexpr int32 kMinimizeTag = -995;
    static constexpr int32 kMaximizeTag = -994;
    static constexpr int32 kCloseAllTag = -998;
    static constexpr int32 kMinimizeAllTag = -1000;
    static constexpr int32 kRestoreAllTag = -999;
    static constexpr int32 kWindowsBrowserTag = -997;
    static constexpr int32 kWindowEntryTag = -996;
    // The most windows the Windows menu lists.
    static constexpr int32 kMaxWindowEntries = 10;
    static constexpr const char8* kWindowsCategory = "Windows";
    static constexpr const char8* kWindowsBrowserName = "GWindowsBrowserWindow";
    // The browser of the stand-alone mode, run modally.
    static constexpr const char8* kWindowsBrowserDialogName = "GWindowsBrowserDialog";

    explicit UMenuBar(uint32 flags = 0);
    // A copy with clones of the menus, not installed.
    UMenuBar(const UMenuBar& other);
    UMenuBar& operator=(const UMenuBar&) = delete;
    ~UMenuBar() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return new UMenuBar(*this); }
    int32 handleMessage(FMessage& message) override;
    // The desktop's change of the active window checks the window entries.
    void notify(CmObject* changed, int32 message) override;

    uint32 getFlags() const { return m_flags; }
    bool isInstalled() const { return m_flags & kInstalled; }
    int32 countMenus() const { return m_menus.count(); }
    UMenu* getMenu(int32 index) const;
    const CmArray& getMenus() const { return m_menus; }
    std::unique_ptr<CmIterator> newMenuIterator() const { return m_menus.newIterator(); }

    // Adopts the caller's reference.
    void addMenu(UMenu* menu);
    void insertMenuBefore(UMenu* menu, UMenu* before);
    // The fixed menu keeps its state (kStateFixed).
    void addFixedMenu(UMenu* menu);
    // Hands the bar's reference back to the caller.
    void removeMenu(UMenu* menu);
    UMenu* findMenuByName(const ConstString& name) const;
    UMenu* findMenuByPlatformHandle(void* handle) const;
    UMenu* getWindowsMenu() const;
    UMenu* getFixedMenu() const { return m_fixedMenu; }
    UWindow* getWindow() const { return m_window; }
    IPlatformMenu* getPlatformBar() const { return m_platformBar; }

    // Remembers the window (null: the frame window) and, unless kNoPlatformBar, builds the
    // platform bar with every shown top menu; true.
    bool install(UWindow* window);
    void uninstall();
    // A menu of the bar is about to open: it runs its enabling pass. False unless both
    // handles belong to the bar.
    bool onMenuOpen(void* barHandle, void* menuHandle);
    // Runs the visible entry with the id whose menu reports the handle; false when the
    // bar is not installed or nothing matches.
    bool performCommand(int32 platformHandle, int32 itemId);
    // Selects the first entry whose key is key; true when one was.
    bool handleKey(const UKeyCode& key);
    void setDisabled(bool disable);
    void tidy();

    // The Windows menu. False when the bar has one already.
    bool buildWindowsMenu();
    void addWindowEntry(UWindow* window) override;
    void removeWindowEntry(UWindow* window) override;
    void updateWindowEntryTitle(UWindow* window);
    // Appends the window of every window entry.
    void collectListedWindows(CmContainer& list) const;

    // IWindowMenuBar
    void attach(UWindow* window) override { install(window); }
    void detach(UWindow*) override { uninstall(); }
    void windowTitleChanged(UWindow* window) override { updateWindowEntryTitle(window); }
    void runCommand(int32 commandId) override { performCommand(0, commandId); }
    void menuSelected(void* menu, void* subMenu) override { onMenuOpen(menu, subMenu); }

    // IKeyHandler
    bool onKeyDown(const UKeyCode& key) override { return handleKey(key); }
    bool onKeyUp(const UKeyCode&) override { return false; }

    // IMenuItemHolder
    bool isMenuBar() const override { return true; }
    IPlatformMenu* getPlatformMenu() const override { return m_platformBar; }
    bool insertIntoPlatform(UMenuItem& item) override;
    bool removeFromPlatform(UMenuItem& item) override;
    void platformChanged() override { redrawBar(); }

    // The bar as other modules see it; borrowed.
    IMenuBarContainer* asContainer() { return &m_face; }

private:
    void redrawBar();
    void attachMenu(UMenu& menu);
    int32 interpretWindowsAction(FMessage& message, bool perform);
    int32 canSelectWindowsEntry(int32 tag);
    int32 selectWindowsEntry(int32 tag);
    void closeListedWindows();
    void showOrRestoreListed(bool minimize);
    void showWindowsBrowser();
    bool showsNesting() const;
    void entryTitleFor(UWindow* window, String& title) const;

    UMenuBarFace m_face { *this };
    CmArray m_menus { 10, 5 };
    UWindowsMenu* m_windowsMenu = nullptr;
    UMenu* m_fixedMenu = nullptr;
    UWindow* m_window = nullptr;
    OPtr<IPlatformMenu> m_platformBar;
    uint32 m_flags;
};

} // namespace Quillmark

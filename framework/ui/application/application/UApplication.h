#pragma once

#include "base/core/object/VariantValue.h"
#include "base/core/thread/FThread.h"
#include "base/core/string/String.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/files/FNPath.h"
#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"
#include "base/modules/IModuleApplication.h"
#include "ui/application/commands/UCommandEnvironment.h"
#include "ui/application/lists/ColumnViewMaker.h"
#include "ui/views/environment/IViewApplication.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>

namespace Quillmark {

class FMessage;
class IController;
class UIElement;
class UController;
class UMenu;
class UMenuBar;
class UMenuItem;
struct UKeyCode;
class UScheme;
class UView;
class UWindow;

// The framework's application object; one exists in a module. It starts and ends the
// framework's global services (the update handler, the controller, the preference pool
// and the one-time procedures), keeps the application's name, version and build texts,
// its named switches and its warnings.
class UApplication : public CmObject, public IViewApplication, public IModuleApplication {
    QM_CLASS(UApplication, CmObject)
public:
    static constexpr int32 kStandAlone = 0;
    static constexpr int32 kPlugInMode = 3;

    // Skin status.
    static constexpr int32 kNoSkinLoader = -2;
    static constexpr int32 kSkinLoading = 1;
    static constexpr int32 kSkinLoaded = 0;
    static constexpr int32 kSkinFailed = -1;

    // Becomes the global application and makes the controller; the application failed
    // when the controller could not start its platform. name may be null.
    UApplication(int32 mode, const char8* name);
    ~UApplication() override;

    UApplication(const UApplication&) = delete;
    UApplication& operator=(const UApplication&) = delete;

    // The global application; null when there is none.
    static UApplication* instance();

    int32 getMode() const { return m_mode; }
    bool hasFailed() const { return m_failed; }
    int32 getSkinStatus() const { return m_skinStatus.load(); }
    // The record "GUI" of the thread that made the application; it runs nothing.
    FThread* getThread() const { return m_thread.get(); }
    const FNPath& getPath() const { return m_path; }
    void setPath(const FNPath& path) { m_path = path; }

    // Start and end
    virtual void onPrepare() { }
    // The stand-alone start.
    virtual void run();
    virtual void onStart() { }
    // The stand-alone start has shown the frame and opened the command line's document.
    virtual void onStartedUp() { }
    // The last stage of the start: the procedures up to level 100, then, when a skin loader
    // was started, waiting for it; a failed skin load quits through the controller.
    virtual void startUp();
    // The level-0 procedures.
    virtual void runInit();
    // Ends the framework's services; the destructor runs it.
    void shutdown();

    // Hooks of the controller and the windows
    virtual bool activate(bool) { return true; }
    // A destroyed menu leaves the window manager's Workspaces menus.
    virtual void menuRemoved(UMenu* menu);
    // Makes the main, dialog and system schemes, which the start then sets up; true.
    // A stand-alone program makes a new main scheme, which serves as dialog and current
    // scheme too, and a separate system scheme.
    virtual bool createDefaultSchemes();
    virtual bool onSkinLoaded() { return true; }
    virtual bool canQuit(const char8*) { return true; }
    // Handled: the module's key commands, else the controller's menu bar.
    virtual bool handleKey(const UKeyCode& key);

    // Menus
    // A new bar with the default File and Edit menus, whose entries target the
    // application; they become the application's File and Edit menus.
    virtual OPtr<UMenuBar> createMenuBar();
    // Tags 1 to 7 in the File menu, 8 to 15 in the Edit menu, 16 in the fixed menu of the
    // controller's bar; null for other tags.
    virtual UMenuItem* findMenuItem(int32 tag);
    // Binds item to the command of category and name (its target and key); nothing here.
    virtual void bindMenuItem(UMenuItem*, const char8*, const char8*, const char16*) { }
    UMenu* getFileMenu() const { return m_fileMenu; }
    UMenu* getEditMenu() const { return m_editMenu; }

    // Texts
    virtual const char8* getApplicationName();
    virtual void setApplicationName(const char8* name);
    // The title of the frame window: the application name.
    virtual const char8* getTitle() { return getApplicationName(); }
    virtual const char8* getVersion();
    virtual const char8* getBuild();
    virtual void setVersion(const char8* version, const char8* build);
    virtual void setIntSetting(int32 value);
    virtual int32 getIntSetting();
    // The folder name of the application's settings; the application name while empty.
    static String getFolderName();
    static void setFolderName(const char8* name);
    // The application name, also without an application.
    static const char8* getApplicationNameText();

    // Start-up window
    // The about box (IApplicationDialogs): at start shown as the start-up window, which
    // stays until closeStartupWindow; otherwise run modally. Without the dialogs nothing
    // at start, else an alert with the application's name.
    virtual void showAbout(bool atStart);
    // Closes the start-up window and forgets it.
    virtual void closeStartupWindow();
    // Shown in the start-up window while one is open, painted at once.
    virtual void showStartupText(const char16* text);
    UWindow* getStartupWindow() const { return m_startupWindow; }

    // Files
    virtual bool openFile(const FNPath&, const FNPath*) { return false; }
    // True when at least one opened.
    virtual bool openFiles(const CmContainer& paths);

    // Switches
    struct Switch {
        const char8* name;
        float value;
    };
    // Adds the switches not yet known; known ones keep their values.
    virtual void registerSwitches(const Switch* table, int32 count);
    // True for a number equal to zero and for a switch that holds no number.
    virtual bool isSwitchZero(const char8* name);
    // kResultFalse (out unchanged) for a name that is not known, else kResultOk.
    virtual tresult getSwitch(const char8* name, VariantValue& out);

    // Skins
    // The preference of the last skin loaded: section, key and the class of its value.
    static constexpr char8 kSkinSection[] = "UApplication";
    static constexpr char8 kLastSkinKey[] = "LastSkinfile";
    static constexpr char8 kLastSkinClass[] = "FNPath";
    static constexpr char16 kSkinNotFoundText[] = u"Skin file '%s' not found!";
    static constexpr char16 kInvalidSkinText[] = u"'%s' is not a valid skin file for this application!";
    static constexpr char16 kParsingFailedText[] = u"Skin parsing failed";

    // Starts the thread "FThread" that loads the last skin without telling the user of
    // failures; the skin status is kSkinLoading while it runs, then kSkinLoaded or
    // kSkinFailed. startUp waits for it. Once only.
    void startSkinLoader();
    // Loads the first of these that loads, each path tried once: the preference
    // "LastSkinfile" when the skin manager checks it, holds it and the file exists, the
    // manager's default skin, the manager's first pack. False when none loads.
    bool loadLastSkin(bool report);
    // Loads the skin file at path through the skins layer (IApplicationSkins): a missing
    // file, a file the skin manager checks false or does not hold, and a file that does not
    // read are refused, and with report the user is told so. After a load that
    // onSkinLoaded agrees to, the path becomes the manager's current skin and the
    // preference "LastSkinfile"; true.
    virtual bool loadSkin(const FNPath& path, bool report);
    // The view of a skin control element that names no registered control class, for the
    // caller; the base application makes none.
    virtual OPtr<UView> createControl(UIElement* element, IController* controller);

    // Warnings collected while something loads, shown together afterwards. Adding does
    // nothing while the warnings are not enabled. The keys are shared by every caller and
    // cleared with the list.
    static constexpr char16 kDiscardedDataText[]
        = u"The project file contains '%s' data which is not supported by this program version. The data is being discarded.";
    static constexpr char16 kIgnoredDataText[]
        = u"The project file contains '%s' data which is not supported by this program version. The data is ignored.";
    // The warnings report: rows of the list, its width and row height, the export's title.
    static constexpr int32 kWarningRowsMin = 10;
    static constexpr int32 kWarningRowsMax = 20;
    static constexpr int32 kWarningRowHeight = 20;
    static constexpr int32 kWarningListWidth = 600;
    static constexpr char16 kExportWarningsText[] = u"Export Warnings";
    static constexpr int32 kExportSeparatorLength = 54;
    void setWarningsEnabled(bool enabled) { m_warningsEnabled = enabled; }
    bool areWarningsEnabled() const { return m_warningsEnabled; }
    // A copy of a text that is not empty.
    void addWarning(const char16* text);
    // Once per key until cleared: the key is recorded, then a text that is not empty added.
    void addWarningOnce(const char8* key, const char16* text);
    // Once per key, the fixed text of discarded (ignored false) or ignored data with
    // dataName in place of "%s"; without a data name neither key nor warning is recorded.
    void addDataWarning(const char8* key, const char16* dataName, bool ignored);
    static bool hasWarningKey(const char8* key);
    const CmLinkedList& getWarnings() const { return m_warnings; }
    void clearWarnings();
    // False without warnings. Otherwise shows them in a list in the alert box with "OK" and
    // "Export Warnings", which writes them to a text file the user chooses, and clears
    // them in every case. documentName and documentPath, when given, name the document
    // that was loaded in the file name and the report.
    bool showWarnings(const char16* documentName = nullptr, const FNPath* documentPath = nullptr);
    // The report's text: the header, the document's path when it has one, the separator,
    // the warnings and the closing separator, lines ending in CR LF.
    String makeWarningsReport(const FNPath* documentPath) const;

    // A further interface of the application for components (IApplicationService); the base
    // application offers none.
    virtual tresult queryApplicationInterface(const FUID& iid, void** obj);

    // "MenuSelect" and "MenuCanSelect" of tag 7 (quit) and 16 (about): 1; else 0.
    int32 handleMessage(FMessage& message) override;

    // A number that grows with every call.
    static uint32 newUniqueNumber();

    // IViewApplication
    int32 getWindowMode() override { return m_mode; }
    // The current scheme, or the override scheme when one is set.
    UScheme* getCurrentScheme() override;
    // The main scheme.
    UScheme* getDefaultScheme() override;
    void activateMainFrameWindow() override;
    // The base application shows no documents.
    void setActiveDocument(CmObject*) override { }
    // The view's context menu, collected from it and its ancestors (showViewContextMenu).
    bool showContextMenu(UView* view, bool atMouse) override;

    // IModuleApplication
    void showStatusText(const char16* text) override { showStartupText(text); }
    void componentAdded(CmObject*) override { }

protected:
    void setFailed() { m_failed = true; }
    // createDefaultSchemes and, when it succeeds, the schemes' set-up.
    void makeDefaultSchemes();
    // When a skin loader was started: waits for it to end; a failed load quits through
    // the controller.
    void awaitSkinLoader();

private:
    // The stand-alone start's translations, before any text is translated.
    void loadTranslations(UController& controller);
    // Waits for the skin loader thread to end and forgets it.
    void joinSkinLoader();

    int32 m_mode;
    bool m_failed = false;
    bool m_warningsEnabled = false;
    // Written by the skin loader thread, read by the main thread.
    std::atomic<int32> m_skinStatus { kNoSkinLoader };
    // The skin loader thread; waited for by startUp and shutdown.
    std::unique_ptr<FThread> m_skinLoader;
    // Held by the bar createMenuBar made.
    UMenu* m_fileMenu = nullptr;
    UMenu* m_editMenu = nullptr;
    FNPath m_path;
    std::unique_ptr<FThread> m_thread;
    std::map<std::string, VariantValue> m_switches;
    CmLinkedList m_warnings;
    // The about box shown at start, until closeStartupWindow.
    OPtr<UWindow> m_startupWindow;
    // What the commands ask of the controller, the desktop and this application.
    UCommandEnvironment m_commandEnvironment;
    ColumnViewMaker m_columnViewMaker;
    bool m_shutDown = false;
};

} // namespace Quillmark

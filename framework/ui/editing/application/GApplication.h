#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmLinkedList.h"
#include "ui/application/application/UApplication.h"

namespace Quillmark {

class FFileType;
class GActionProcessor;
class GActionProcessorBase;
class GDocument;
class GRecentDocumentPaths;
class UValue;
class UWindow;

// The editor application: a UApplication that binds the File and Edit menus to the
// commands of the command manager, dispatches the File, Edit and Windows commands, keeps
// the Undo and Redo entries labelled with what they would undo or redo, opens, saves and
// reverts documents (GDocument) and keeps the recent-documents menus. The Edit commands act
// on the current action processor: a window's when it is active, else the override
// processor when one is set, else the application's default processor, which the
// application makes (unless it is a second instance). It receives the processors'
// "UpdateEditMenus", and a processor that goes while current is forgotten. An editor built
// on it supplies its documents through newDocument, openDocument, saveDocument and
// getActiveDocument. One per module; main thread only.
class GApplication : public UApplication {
    QM_CLASS(GApplication, UApplication)
public:
    // A document file larger than this is not read (a line on the debugging output names it);
    // one that is not a regular file is not opened.
    static constexpr int64 kMaxDocumentBytes = 256 << 20;
    // File menu tags of the base's bar.
    static constexpr int32 kNewTag = 1;
    static constexpr int32 kRevertTag = 6;
    static constexpr int32 kQuitTag = 7;
    static constexpr int32 kUndoTag = 8;
    static constexpr int32 kRedoTag = 9;
    // The window mode whose windows have menu bars of their own.
    static constexpr int32 kWindowMenuBars = 1;
    // addPreferences flags.
    enum PreferenceFlags : int32 {
        kKnobModePreference = 0x01,
        kShowTipsPreference = 0x02,
        kMaxUndoPreference = 0x04,
        kUndoBranchesPreference = 0x08,
        kDragDelayPreference = 0x10,
        kSliderModePreference = 0x20,
    };
    // Preference ids.
    static constexpr int32 kShowTipsId = 1000;
    static constexpr int32 kMaxUndoId = 1001;
    static constexpr int32 kUndoBranchesId = 1002;
    static constexpr int32 kKnobModeId = 1003;
    static constexpr int32 kDragDelayId = 1004;
    static constexpr int32 kSliderModeId = 1005;
    static constexpr const char8* kPreferenceSection = "GApplication";
    // The recent-documents menus show at most this many paths, and a path text of
    // kLongPathLength or more characters as its first and last kPathEndLength around "...".
    static constexpr int32 kMaxRecentEntries = 30;
    static constexpr int32 kLongPathLength = 96;
    static constexpr int32 kPathEndLength = 47;
    // The menus made by createRecentDocumentsMenu, and their entries in the File menu.
    static constexpr uint32 kRecentMenuFlag = 0x100;
    static constexpr const char8* kProjectPathKey = "Project";
    static constexpr const char16* kRevertQuestion = u"Revert to the previously saved version?";
    static constexpr const char16* kMissingRecentFile
        = u"File \"%s\" does not exist. Do you want to remove it from the recent file list?";

    // Opens the key command editor; the editor's side installs it.
    using KeyCommandEditorOpener = void (*)();

    GApplication(int32 mode, const char8* name);
    ~GApplication() override;

    // The global application when it is a GApplication, else null.
    static GApplication* instance();

    // The application is one per module: a copy is refused (null).
    [[nodiscard]] CmObject* clone() const override { return nullptr; }
    int32 handleMessage(FMessage& message) override;
    // A window activated on the desktop makes its edit controller's processor current
    // (none: the override or default processor).
    void notify(CmObject* changed, int32 message) override;
    void startUp() override;
    void runInit() override;
    OPtr<UMenuBar> createMenuBar() override;
    // A destroyed menu: off the recent menus, else off the command manager's macro menus,
    // else off the base's lists.
    void menuRemoved(UMenu* menu) override;
    bool openFile(const FNPath& path, const FNPath* projectFolder) override;
    virtual bool canOpenFile(const FNPath& path);
    CmObject* getServiceObject() const { return m_serviceObject; }
    // A document window was activated (document) or deactivated (null).
    void setActiveDocument(CmObject* document) override;

    // Hooks of the editor built on the application.
    virtual void knobModeChanged(int32) { }
    // The base makes none.
    virtual OPtr<GDocument> newDocument(CmObject* argument);
    // Null path: asks for one (and answers an open document of that path unread unless
    // reopen); reads the file as a GDocument; null when nothing usable was read.
    virtual OPtr<GDocument> openDocument(FNPath* path, bool reopen);
    // Writes the document to path (null: its own) through a replacing writer, so that a
    // failed write leaves the old file; true when written, the document then saved.
    virtual bool saveDocument(GDocument* document, FNPath* path);
    // The document the File commands act on: the active document window's, else null.
    virtual GDocument* getActiveDocument();
    // Adds the document file types (mode 0 saving, 1 opening); true.
    virtual bool getFileTypes(int32 mode, CmContainer& list);
    // The base's one empty file type.
    virtual const FFileType& getDocumentFileType(int32 mode);
    // UMenu::addCommand.
    virtual UMenuItem* addMenuCommand(UMenu* menu, const char8* category, const char8* name, const char16* title,
        int32 position, int32 tag, CmObject* icon);
    // bindMenuItem on the item of the tag in menu or its submenus; null when absent.
    virtual UMenuItem* bindMenuTag(UMenu* menu, int32 tag, const char8* category, const char8* name,
        const char16* title);
    // Binds item to the command (registered when missing): its target, hiding and key.
    void bindMenuItem(UMenuItem* item, const char8* category, const char8* name, const char16* title) override;
    // A new recent-documents menu; in mode 0 placed in the File menu before Quit.
    virtual UMenu* createRecentDocumentsMenu(const char16* title);
    // Puts path first in the recent list and refreshes the menus when it changed; true.
    virtual bool addRecentDocument(const FNPath& path);
    // Fills menu (null: every recent-documents menu) from the recent list.
    virtual void updateRecentDocumentsMenus(UMenu* menu);

    static void setKeyCommandEditorOpener(KeyCommandEditorOpener opener);

    void registerKeyCommands();
    void addPreferences(int32 flags);
    GActionProcessorBase* getActionProcessor() const;
    GActionProcessorBase* getCurrentProcessor() const { return m_currentProcessor; }
    GActionProcessor* getDefaultProcessor() const { return m_defaultProcessor; }
    // Null: getActionProcessor. A change posts "UpdateEditMenus".
    void setActionProcessor(GActionProcessorBase* processor);
    void setOverrideActionProcessor(GActionProcessorBase* processor);
    void setServiceObject(CmObject* object) { m_serviceObject = object; }
    void updateEditMenus();

    void addDocument(GDocument* document);
    void removeDocument(GDocument* document);
    const CmLinkedList& getDocuments() const { return m_documents; }
    const CmLinkedList& getRecentMenus() const { return m_recentMenus; }
    // True when the file exists; else asks whether a listed path leaves the list.
    bool checkRecentDocument(const FNPath& path);
    GRecentDocumentPaths& getRecentDocuments() const;

    // The preference callback: kFill puts the setting into the value, else the value into
    // the setting, by the value's tag (the preference id).
    static void preferenceChanged(UValue* value, int32 flag);

private:
    int32 interpretFile(const char8* name, bool interpret);
    int32 interpretEdit(const char8* name, bool interpret);
    int32 interpretWindows(FMessage& message);
    int32 closeWindow(bool interpret);
    int32 saveActive(bool newVersion);
    int32 saveActiveAs();
    int32 revertActive();
    int32 openHistory();
    OPtr<FNPath> askDocumentPath(GDocument& document, FNPath* start);
    OPtr<GDocument> readDocument(FNPath& path);
    void updateEditMenusOf(UMenuBar& menuBar, GActionProcessorBase* processor);
    void bindDefaultMenus();
    static void processorDestroyed(GActionProcessorBase* processor);

    CmLinkedList m_documents;
    CmLinkedList m_recentMenus;
    GActionProcessorBase* m_currentProcessor { nullptr };
    GActionProcessorBase* m_overrideProcessor { nullptr };
    IPtr<CmObject> m_serviceObject;
    OPtr<GActionProcessor> m_defaultProcessor;
    GDocument* m_activeDocument { nullptr };
};

} // namespace Quillmark

#pragma once

#include "base/objects/containers/CmArray.h"
#include "base/objects/object/CmObject.h"
#include "base/core/string/String.h"
#include "ui/controls/dialogs/IFileSelectorCallback.h"

namespace Quillmark {

class CmContainer;
class FFileType;
class FNPath;
class UView;
class UWindow;

// The one way the framework asks the user for files or a folder. A caller makes it on the
// stack, may set the public members (owner window, accessory view, outside callback,
// flags), calls run and reads the chosen paths back; the results live as long as the
// selector. Without a default path, the folder last opened from for the selected type's
// extension is the start ("Default Paths" of the preferences). The selector's own
// callback hands each event as an "FileSelector" message to the accessory view.
//
// The default path, accessory view, owner window and outside callback are borrowed.
class UFileSelector : public CmObject, public IFileSelectorCallback {
    QM_CLASS(UFileSelector, CmObject)
public:
    enum Kind : int32 {
        kOpenFile = 0,
        kOpenFiles = 1,
        kSaveFile = 2,
        kChooseFolder = 3,
    };
    enum Flags : int32 {
        kResolveShortcuts = 0x4,
        kHideNetwork = 0x8,
        kNoNewFolderButton = 0x10,
    };
    static constexpr const char8* kMessageName = "FileSelector";

    UFileSelector(int32 kind, const char16* title, FNPath* defaultPath);
    UFileSelector(int32 kind, const char16* title, const FFileType& fileType, FNPath* defaultPath);
    // Copies of the file types of types (items that are not file types are left out).
    UFileSelector(int32 kind, const char16* title, const CmContainer& types, int32 selectedType, FNPath* defaultPath);
    UFileSelector(const UFileSelector& other);
    UFileSelector& operator=(const UFileSelector&) = delete;
    ~UFileSelector() override;

    [[nodiscard]] CmObject* clone() const override { return new UFileSelector(*this); }

    int32 getKind() const { return m_kind; }
    const String& getTitle() const { return m_title; }
    int32 fileTypeCount() const { return m_fileTypes.count(); }
    // Null outside the list.
    FFileType* fileTypeAt(int32 index) const;
    int32 getSelectedFileType() const { return m_selectedType; }
    // False, the index kept, when index is not below the number of types; a negative one
    // is stored (the dialog's extra entries).
    bool setSelectedFileType(int32 index);
    FNPath* getDefaultPath() const { return m_defaultPath; }
    // Takes over the caller's reference.
    void addResult(FNPath* path);
    int32 resultCount() const { return m_results.count(); }
    FNPath* pathAt(int32 index) const;

    // Runs the dialog and answers the number of chosen paths.
    int32 run();
    // The folder dialog for kChooseFolder, else the open or save dialog; true when it was
    // confirmed.
    bool runPlatformDialog();
    // The outside callback, else the selector's own.
    IFileSelectorCallback& callback();

    // IFileSelectorCallback: "FileSelector" messages to the accessory view.
    void newSelectedPath(FNPath* path) override;
    void newSelectedFolder(FNPath* path) override;
    void newFileType(FFileType* type) override;
    void okClicked(bool ok) override;

    UView* accessoryView = nullptr;
    UWindow* ownerWindow = nullptr;
    IFileSelectorCallback* outsideCallback = nullptr;
    int32 flags = kResolveShortcuts;

private:
    // The extension under which the selected type's folder is remembered, or empty.
    String memoryKey() const;
    void tellAccessoryView(const char8* type, const char8* attribute, CmObject* object, bool owned);

    int32 m_kind;
    String m_title;
    CmArray m_fileTypes { 0, 10 };
    int32 m_selectedType = 0;
    FNPath* m_defaultPath;
    CmArray m_results { 0, 10 };
};

} // namespace Quillmark

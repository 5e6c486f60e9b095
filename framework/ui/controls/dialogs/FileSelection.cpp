/*
 * Runs the file selector and keeps track of the folder it should start from next time. The open
 * and save functions build a Selection, which picks the start folder, runs the dialog and
 * remembers the chosen file's folder; the results are then copied out before the Selection and its
 * selector go away. One static path is shared by all per-type lookups and updates. Folder choices
 * take a separate route through askFolder and the file system's current path.
 */
#include "ui/controls/dialogs/FileSelection.h"

#include "base/core/string/String.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "ui/controls/dialogs/UFileSelector.h"

#include <optional>

namespace Quillmark {

namespace {

// The folder of the last per-type entry read or written.
FNPath& typeDefaultFolder()
{
    static FNPath folder(FPath::kFolder);
    return folder;
}

FFileType* typeAt(CmContainer* fileTypes, int32 index)
{
    // A null list, an index outside it and an item of another class all end as null, so callers
    // need a single check.
    CmObject* item = fileTypes && index >= 0 && index < fileTypes->count() ? fileTypes->at(index) : nullptr;
    return item && item->isTypeOf("FFileType", true) ? static_cast<FFileType*>(item) : nullptr;
}

FNPath* asNativePath(CmObject* object)
{
    return object && object->isTypeOf("FNPath", true) ? static_cast<FNPath*>(object) : nullptr;
}

// One selection of the kind; the chosen paths stay with the selector's results.
struct Selection {
    // The start folder must be settled before the selector is built, which is why the selector is
    // an optional filled in last. A caller's folder rules out the lookup and leaves keyed false.
    Selection(int32 kind, const char16* title, CmContainer* fileTypes, int32 initialType, FNPath* startFolder)
        : callerFolder(startFolder)
    {
        FNPath* start = startFolder;
        if (!start && fileTypes)
            keyed = defaultPathForType(start, key, fileTypes, initialType);
        CmLinkedList none;
        selector.emplace(kind, title, fileTypes ? *fileTypes : static_cast<CmContainer&>(none), initialType, start);
    }

    int32 run(int32 option1, int32 option2)
    {
        selector->flags |= option1 | option2;
        int32 count = selector->run();
        // A cancelled run gives no count above 0 and so leaves the remembered folder untouched.
        if (count > 0)
            remember(*selector->pathAt(0));
        return count;
    }

    // The caller's start folder, or for a keyed selection the type default folder, becomes
    // the chosen file's folder; a keyed one is stored.
    void remember(const FNPath& chosen)
    {
        // Neither a caller's folder nor a type key means there is nowhere to remember the choice.
        FNPath* folder = callerFolder ? callerFolder : keyed ? &typeDefaultFolder()
                                                             : nullptr;
        if (!folder)
            return;
        *folder = chosen;
        // The path still names the chosen file here; going up one level turns "music/take.wav"
        // into "music".
        folder->ascend();
        if (!callerFolder)
            folder->storeAsDefaultPath(key.narrowText());
    }

    // The start folder the caller gave, or null.
    FNPath* callerFolder;
    bool keyed = false;
    String key;
    std::optional<UFileSelector> selector;
};

OPtr<FNPath> firstResult(Selection& selection)
{
    // The selector owns its paths and dies with the Selection, so the caller gets a copy of its
    // own.
    FNPath* path = selection.selector->pathAt(0);
    return path ? OPtr<FNPath>(adoptRef(new FNPath(*path))) : OPtr<FNPath>();
}

} // namespace

String defaultPathKey(const FFileType& type)
{
    // An extension "WAV" gives the key `Default Path for ".wav" Files`, so types that differ only
    // in letter case share one folder. The final conversion is needed because the callers pass the
    // key on as narrow text.
    String extension(type.getExtension());
    extension.toWideString();
    extension.toLower();
    String key(u"Default Path for \".");
    key.append(extension);
    key.append(u"\" Files");
    key.toMultiByte(kCodePageAnsi);
    return key;
}

bool defaultPathForType(FNPath*& pathOut, String& keyOut, CmContainer* fileTypes, int32 index)
{
    FFileType* type = typeAt(fileTypes, index);
    if (!type)
        return false;
    keyOut = defaultPathKey(*type);
    // pathOut points at the shared static path, so the next lookup or remembered choice changes
    // what it shows. True is answered even when nothing was stored yet; that lets the first
    // confirmed choice create the entry.
    if (typeDefaultFolder().restoreDefaultPath(keyOut.narrowText()))
        pathOut = &typeDefaultFolder();
    return true;
}

OPtr<FNPath> askOpenPath(const char16* title, CmContainer* fileTypes, int32 initialType, FNPath* startFolder,
    int32 option1, int32 option2)
{
    Selection selection(UFileSelector::kOpenFile, title, fileTypes, initialType, startFolder);
    return selection.run(option1, option2) > 0 ? firstResult(selection) : OPtr<FNPath>();
}

OPtr<FNPath> askSavePath(const char16* title, CmContainer* fileTypes, int32 initialType, FNPath* startFolder,
    int32 option1, int32 option2)
{
    Selection selection(UFileSelector::kSaveFile, title, fileTypes, initialType, startFolder);
    return selection.run(option1, option2) > 0 ? firstResult(selection) : OPtr<FNPath>();
}

int32 askOpenPaths(CmContainer& results, const char16* title, CmContainer* fileTypes, int32 initialType,
    FNPath* startFolder, int32 option1, int32 option2)
{
    Selection selection(UFileSelector::kOpenFiles, title, fileTypes, initialType, startFolder);
    int32 count = selection.run(option1, option2);
    for (int32 i = 0; i < count; ++i) {
        OPtr<FNPath> path = adoptRef(new FNPath(*selection.selector->pathAt(i)));
        // An owning list is given the reference itself through take(). Any other list is handed
        // the path while the local pointer still holds it, and that hold ends with each pass.
        if (results.getOwnership() == CmContainer::kOwned)
            results.add(path.take());
        else
            results.add(path);
    }
    return count;
}

OPtr<FNPath> askSavePathForType(const char16* title, const FFileType& fileType, CmObject* startFolder, int32 option1,
    int32 option2)
{
    CmLinkedList types;
    // The list owns the clone and frees it on return, so the caller's file type is neither changed
    // nor kept. Index 0 is the only entry, and its extension supplies the folder key.
    types.setOwnership(CmContainer::kOwned);
    types.add(fileType.clone());
    return askSavePath(title, &types, 0, asNativePath(startFolder), option1, option2);
}

OPtr<FNPath> askOpenPathForType(const char16* title, const FFileType& fileType, CmObject* startFolder, int32 option1)
{
    CmLinkedList types;
    types.setOwnership(CmContainer::kOwned);
    types.add(fileType.clone());
    return askOpenPath(title, &types, 0, asNativePath(startFolder), option1, 0);
}

OPtr<FNPath> askFolder(const char16* title, FNPath* startFolder)
{
    // This is a reference, not a copy: the assignment further down moves the caller's folder or,
    // without one, the file system's current path.
    FNPath& folder = startFolder ? *startFolder : FNFileSystem::instance().getDefaultPath();
    UFileSelector selector(UFileSelector::kChooseFolder, title, &folder);
    if (selector.run() == 0)
        return nullptr;
    // The choice is checked as a separate copy first, so a folder that does not exist leaves the
    // start folder as it was.
    FNPath chosen(*selector.pathAt(0));
    if (!FNFileSystem::instance().folderExists(&chosen))
        return nullptr;
    folder = chosen;
    return adoptRef(new FNPath(chosen));
}

} // namespace Quillmark

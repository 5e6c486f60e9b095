// The file selectors that the file-system service offers to components that see files
// only through interfaces, installed at start-up: the framework's own selectors.
#include "base/core/object/OneTimeProcedure.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/FileSystemService.h"
#include "base/objects/files/IFileSelection.h"
#include "base/objects/files/IFileSystemService.h"
#include "ui/controls/dialogs/FileSelection.h"

namespace Quillmark {

namespace {

// The new pointer is made while the parameter still holds the path, whose own hold ends on return.
IPtr<FNPath> shared(OPtr<FNPath> path)
{
    return IPtr<FNPath>(path.get());
}

// Adapts the selection functions to the service's interface. It has no state, so the single static
// instance serves every request.
class FileSystemSelection : public IFileSelection {
public:
    IPtr<FNPath> selectFile(bool forSaving, const char16* title, const FFileType& type) override
    {
        if (forSaving)
            return shared(askSavePathForType(title, type, nullptr, 0, 0));
        return shared(askOpenPathForType(title, type, nullptr, 0));
    }

    IPtr<FNPath> selectFolder(const char16* title, FNPath& start) override
    {
        return shared(askFolder(title, &start));
    }

    std::vector<IPtr<FNPath>> selectFiles(const char16* title, const CmContainer& types, int32 initialType,
        FNPath* start, int32 flags) override
    {
        // The selection functions want a container they may modify, while types is const, hence
        // the local array.
        CmArray typeList(types);
        std::vector<IPtr<FNPath>> paths;
        // Saving takes precedence over opening when both flags are set, and it yields at most one
        // path. Several files can be chosen only when neither flag is given; cancelling leaves the
        // vector empty.
        if (flags & (IFileSystemService::kSelectForSaving | IFileSystemService::kSelectOne)) {
            OPtr<FNPath> path = (flags & IFileSystemService::kSelectForSaving)
                ? askSavePath(title, &typeList, initialType, start, 0, 0)
                : askOpenPath(title, &typeList, initialType, start, 0, 0);
            if (path)
                paths.push_back(shared(std::move(path)));
            return paths;
        }
        CmArray results;
        // The mode must be set before the call, because askOpenPaths looks at it to decide how
        // each path is handed over.
        results.setOwnership(CmContainer::kShared);
        askOpenPaths(results, title, &typeList, initialType, start, 0, 0);
        // Each path gets a holder of its own here, since the array lets go of its references on
        // return.
        for (int32 i = 0; i < results.count(); ++i)
            paths.emplace_back(static_cast<FNPath*>(results.at(i)));
        return paths;
    }
};

FileSystemSelection s_selection;

bool installFileSelection(OneTimeProcedure&)
{
    FileSystemService::setSelection(&s_selection);
    return true;
}

bool removeFileSelection(OneTimeProcedure&)
{
    FileSystemService::setSelection(nullptr);
    return true;
}

// The pair installs the selection at start and withdraws it at the end, so the service does not
// keep a pointer to the static object past that point.
OneTimeProcedure fileSelectionStart { true, installFileSelection, "FileSystemService", 50 };
OneTimeProcedure fileSelectionEnd { false, removeFileSelection, "FileSystemService", 50 };

} // namespace

} // namespace Quillmark

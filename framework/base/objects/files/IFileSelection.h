#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/Types.h"

#include <vector>

namespace Quillmark {

class CmContainer;
class FFileType;
class FNPath;

// The file selectors the user interface offers to the file-system service, which lies
// below it. The user interface installs them at start-up (FileSystemService::setSelection).
class IFileSelection {
public:
    // One file of the type to open or save; null when cancelled.
    virtual IPtr<FNPath> selectFile(bool forSaving, const char16* title, const FFileType& type) = 0;
    // A folder, starting at start; null when cancelled or when the choice is no folder.
    // An existing folder chosen is copied into start as well.
    virtual IPtr<FNPath> selectFolder(const char16* title, FNPath& start) = 0;
    // Files of the types (FFileType items), starting at start (may be null): one to save,
    // one to open or any number to open (IFileSystemService's selection flags).
    virtual std::vector<IPtr<FNPath>> selectFiles(const char16* title, const CmContainer& types, int32 initialType,
        FNPath* start, int32 flags)
        = 0;

protected:
    ~IFileSelection() = default;
};

} // namespace Quillmark

#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class CmContainer;
class CmObject;
class FFileType;
class FNPath;
class String;

// Asking the user for files and folders from the folders remembered in the preference
// section "Default Paths": for every file type the folder last opened or saved from,
// under the key `Default Path for ".<ext>" Files`, and the native file system's current
// folder for folder choices ("Global Default"). A caller that gives a start folder gets it
// moved to the chosen file's folder and nothing is stored for the type.
//
// fileTypes holds FFileType items (may be null); initialType indexes it. option1 and
// option2 are handed to the selector's flags.

// One file to open; null when cancelled.
OPtr<FNPath> askOpenPath(const char16* title, CmContainer* fileTypes, int32 initialType, FNPath* startFolder,
    int32 option1, int32 option2);
// A file to save into; null when cancelled.
OPtr<FNPath> askSavePath(const char16* title, CmContainer* fileTypes, int32 initialType, FNPath* startFolder,
    int32 option1, int32 option2);
// Several files to open, added to results (which takes a reference to each); their number.
int32 askOpenPaths(CmContainer& results, const char16* title, CmContainer* fileTypes, int32 initialType,
    FNPath* startFolder, int32 option1, int32 option2);
// With one file type; a start folder that is not an FNPath counts as none.
OPtr<FNPath> askSavePathForType(const char16* title, const FFileType& fileType, CmObject* startFolder, int32 option1,
    int32 option2);
OPtr<FNPath> askOpenPathForType(const char16* title, const FFileType& fileType, CmObject* startFolder, int32 option1);
// A folder, starting at startFolder or the current folder, which becomes the chosen one;
// null when cancelled or when the choice is no folder.
OPtr<FNPath> askFolder(const char16* title, FNPath* startFolder);
// The per-type key of the entry at index into keyOut, and the folder stored under it into
// pathOut (borrowed; unchanged when none is stored). False without the list or the entry.
bool defaultPathForType(FNPath*& pathOut, String& keyOut, CmContainer* fileTypes, int32 index);
// The per-type key of a file type: its first extension, lower-case.
String defaultPathKey(const FFileType& type);

} // namespace Quillmark

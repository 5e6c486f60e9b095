#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class CmObject;
class FAttributes;
class FNPath;
class String;

// The framework's settings files: attribute trees written as single-tree XML documents
// named "<file name>.xml" in the application data folder. A save never harms the file it
// replaces: the new document is written to a temporary file first, the old file is kept
// as "<file name>_old.xml" while the new one takes its name, and that backup is removed
// once the new file is in place (or given its name back when that fails). Loading looks in
// the application data folder, then in the module's folder, and takes the backup when an
// interrupted save left only that. A save leaves alone a file or backup whose read was
// refused (FStoredFiles::mayReplace), and fails.
class FAttributesFile {
public:
    // A tree file larger than this is not read (a line on the debugging output names it).
    static constexpr int64 kMaxTreeFileBytes = 32 << 20;

    // Asked before an existing file is replaced by a save with confirm set; true replaces.
    using ConfirmReplace = bool (*)(const String& fileName);

    // Reads the file into a new tree and answers object's restoreAttributes on it.
    static bool loadObjectFromFile(const char16* fileName, const char8* rootName, CmObject& object);
    // Lets object store itself into a new tree and writes that.
    static bool saveObjectToFile(const char16* fileName, const char8* rootName, CmObject& object,
        bool confirm);
    static bool saveTreeToFile(const char16* fileName, const char8* rootName, FAttributes& tree,
        bool confirm);
    // Appends the entries of the file to tree.
    static bool loadTreeFromFile(const char16* fileName, const char8* rootName, FAttributes& tree);

    // The question a confirmed save asks; without one an existing file is never replaced.
    static void setConfirmReplace(ConfirmReplace confirm);

    // One tree document under the document element rootName in the file of path, anywhere
    // on disk: read and appended to tree, or written from tree into the file, which is
    // created or emptied. False on any failure, and for a file to read that is larger than
    // kMaxTreeFileBytes or not a regular file.
    static bool readTreeFile(FNPath& path, const char8* rootName, FAttributes& tree);
    static bool writeTreeFile(FNPath& path, const char8* rootName, FAttributes& tree);
};

} // namespace Quillmark

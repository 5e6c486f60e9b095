#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"
#include "base/objects/files/FFileSystem.h"
#include "base/objects/streams/FStream.h"

#include <string>

namespace Quillmark {

class FNPath;
class FPath;

// The rules of the stored files that the framework, the modules and the programs read from
// a user's folders: a file is read only within the bound of its kind (openBounded), and a
// file whose read was refused, for not being a regular file (the native file system records
// that) or for its size, is not written over by a later save (mayReplace). The record of
// refused files belongs to the program image and may be used from any thread; a later
// bounded read of the file that goes through takes it out again.
class FStoredFiles {
public:
    // The stream of path in source, opened for reading with mode, when it holds at most
    // maxBytes; a larger one is closed again and named on the debugging output in a line
    // "<path> is larger than <maxBytes> bytes: <consequence>". Null then, and when the file
    // does not open. A native file read within the bound is no longer refused.
    static OPtr<FStream> openBounded(FFileSystem& source, FPath& path, int64 maxBytes, const char8* consequence,
        int32 mode = FFileSystem::kReadShared);

    // Records that the read of the native file at text was refused.
    static void refuse(const std::string& text);
    // Whether a save may put a new file at target: false, with a line naming it on the
    // debugging output, while the read of what is there was refused. What no longer stands
    // there is no longer refused.
    static bool mayReplace(const FNPath& target);

private:
    // Takes the native file at text out of the record: a bounded read of it went through.
    static void accept(const std::string& text);
};

} // namespace Quillmark

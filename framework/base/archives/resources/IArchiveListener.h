#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class FPath;
class FResourceArchive;
class FResourceEntry;

// Follows a resource archive while it writes: chooses the files that go in, hears of each
// entry before its data is written, and decides whether an entry that cannot be opened
// stops a rebuild.
class IArchiveListener {
public:
    virtual ~IArchiveListener() = default;
    // True to take the file or folder in when a folder is added.
    virtual bool acceptFile(FPath* path) = 0;
    virtual void entryWriting(FResourceArchive* archive, FResourceEntry* entry) = 0;
    // abort comes set; clearing it lets the rebuild go on without the entry.
    virtual void openFailed(FResourceArchive* archive, FResourceEntry* entry, bool& abort) = 0;
};

} // namespace Quillmark

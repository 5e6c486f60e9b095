#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/files/FNPath.h"

namespace Quillmark {

class FStream;

// Writes a new version of a file so that a failed write leaves the old one as it was: the
// content goes to a temporary file beside the target ("<name>.tmp"), which replaces the
// target in one step only once it is complete and on disk. A writer that is not committed
// removes its temporary file. A target whose read was refused (FStoredFiles) is left alone.
class FNReplacingWriter {
public:
    explicit FNReplacingWriter(const FNPath& target);
    ~FNReplacingWriter();
    FNReplacingWriter(const FNReplacingWriter&) = delete;
    FNReplacingWriter& operator=(const FNReplacingWriter&) = delete;

    // The stream on the temporary file, created (with missing folders) on the first call;
    // null when it cannot be created, or when the read of the target was refused
    // (FStoredFiles::mayReplace says so in a line). The writer keeps it.
    FStream* stream();
    // Closes the stream and, when every write went through, puts the new file in the
    // target's place. False when the stream failed or the replacement did, the target then
    // unchanged and the temporary file removed.
    bool commit();

private:
    // Closes the stream; true when it stayed valid up to its last write.
    bool close();

    OPtr<FNPath> m_target;
    OPtr<FNPath> m_temporary;
    FStream* m_stream = nullptr;
    bool m_committed = false;
    // The target's read was refused: nothing is written over it.
    bool m_refused = false;
};

} // namespace Quillmark

#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

struct ExceptionPointers;

// The text report of a fault, appended to "<documents>/Quillmark/CrashDumps/<module>.LOG"
// (the temporary folder's "<module>.LOG" when those folders cannot be made), where <module>
// is the module's file name without its extension: never a file beside the program.
//
// Everything the report names that does not come from the fault itself is made ready on the
// main thread beforehand (prepare, noteVersion); write then only formats into a buffer of
// its own and writes the file, which is safe inside a signal handler.
class CrashReport {
public:
    // The module's file name, the application's version and build, the report's folders,
    // and, withExecutable, the running program's path and time stamp.
    static void prepare(bool withExecutable);
    // The application's version and build texts ("Uninitialized" and empty until set).
    static void noteVersion(const char8* version, const char8* build);

    // Appends the report of exception; false when the file could not be opened.
    static bool write(const ExceptionPointers& exception);

    // The module's file name, and the report file that write chose last (before any write:
    // the one in the documents folder).
    static const char8* moduleFileName();
    static const char8* reportPath();
};

} // namespace Quillmark

#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {
class FMemoryStream;
class FNPath;
} // namespace Quillmark

namespace kiv_setup {
class IKIV_Setup;
}

namespace JMU_HardwareSetup {

// The master unit's user-assignable settings file: a UTF-8 XML document (with a byte-order
// mark) whose root "JMX-100" holds the setup items "UserAssign", "Edit", "Automation" and
// "Communication" in the setup model's item format.
class UserAssignableSettingsFile {
public:
    static constexpr const Quillmark::char8* kRootElement = "JMX-100";
    // Longer files are refused unread.
    static constexpr Quillmark::int64 kMaxFileSize = 4 * 1024 * 1024;

    // Reads the file whole and hands it to the setup model's "JMX-100" section when it is a
    // complete XML document with that root; otherwise (unreadable, too long, truncated or
    // foreign) false, and no item changes.
    static bool load(kiv_setup::IKIV_Setup& setup, const Quillmark::FNPath& path);
    // The same for a document read whole into memory.
    static bool loadDocument(kiv_setup::IKIV_Setup& setup, Quillmark::FMemoryStream& document);
    // Writes the four items beside the file and puts the new file in its place once it is
    // complete; false, the old file kept, when writing or replacing fails.
    static bool save(kiv_setup::IKIV_Setup& setup, const Quillmark::FNPath& path);
};

} // namespace JMU_HardwareSetup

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

// A unit's user-assignable settings file: a UTF-8 XML document (with a byte-order mark)
// whose root, the unit's section name, holds the unit's key items in the setup model's item
// format. The master unit's file ("JMX-100") holds "UserAssign", "Edit", "Automation" and
// "Communication"; the fader units' ("JLX-100") the three units' "UserAssignJLU1" to
// "UserAssignJLU3".
class UserAssignableSettingsFile {
public:
    static constexpr int kMaxItems = 4;
    // The section that is the root element and its items in the order they are written,
    // the unused places null.
    struct Layout {
        const Quillmark::char8* rootElement;
        const Quillmark::char8* items[kMaxItems];
    };
    static const Layout kMasterUnit;
    static const Layout kFaderUnits;
    // Longer files are refused unread (a line on the debugging output names them), and a
    // save does not write over them.
    static constexpr Quillmark::int64 kMaxFileSize = 4 * 1024 * 1024;

    // Reads the file whole and hands it to the setup model's section of the layout's root
    // when it is a complete XML document with that root; otherwise (unreadable, too long,
    // truncated or foreign) false, and no item changes.
    static bool load(const Layout& layout, kiv_setup::IKIV_Setup& setup, const Quillmark::FNPath& path);
    // The same for a document read whole into memory.
    static bool loadDocument(const Layout& layout, kiv_setup::IKIV_Setup& setup, Quillmark::FMemoryStream& document);
    // Writes the layout's items beside the file and puts the new file in its place once it
    // is complete; false, the old file kept, when writing or replacing fails.
    static bool save(const Layout& layout, kiv_setup::IKIV_Setup& setup, const Quillmark::FNPath& path);
};

} // namespace JMU_HardwareSetup

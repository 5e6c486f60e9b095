#pragma once

#include "platform/tests/support/ScopedVariable.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <string>

namespace ExtensionTest {

// A settings folder of the test's own: $XDG_CONFIG_HOME points at a temporary folder that
// holds the program's settings folder, "quillmark", for as long as this lives. Make it before
// anything that reads or writes the settings files (the console setup).
class SettingsFile {
public:
    SettingsFile();

    // The path of name in the program's settings folder.
    std::string at(const std::string& name) const;

private:
    TestSupport::TemporaryFolder m_folder;
    TestSupport::ScopedVariable m_configHome;
};

} // namespace ExtensionTest

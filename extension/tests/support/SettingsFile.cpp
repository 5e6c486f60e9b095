/*
 * Sets up a temporary settings folder; m_folder is declared before m_configHome, so the path
 * exists before the variable uses it and outlasts that use.
 */
#include "extension/tests/support/SettingsFile.h"

#include <filesystem>

namespace ExtensionTest {

namespace {

constexpr const char* kProgramFolder = "quillmark";

} // namespace

SettingsFile::SettingsFile()
    : m_configHome("XDG_CONFIG_HOME", m_folder.path())
{
    std::filesystem::create_directories(m_folder.at(kProgramFolder));
}

std::string SettingsFile::at(const std::string& name) const
{
    return m_folder.at(std::string(kProgramFolder) + "/" + name);
}

} // namespace ExtensionTest

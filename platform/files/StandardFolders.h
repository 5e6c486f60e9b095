#pragma once

#include <string>

namespace platform {

// The folders in which the system keeps and looks for its files, as native paths without a
// trailing slash; empty when there is none. Each is read from the environment on every
// call, so that a test can point them at folders of its own.

// The user's settings folder: the folder set with setApplicationDataFolder, else
// configFolder() of ConfigFile ("$XDG_CONFIG_HOME/quillmark", else
// "$HOME/.config/quillmark").
std::string applicationDataFolder();
// The application's own folder for its settings, which applicationDataFolder() answers
// from now on; an empty path goes back to configFolder(). Set on the main thread while
// the application starts and ends.
void setApplicationDataFolder(const std::string& folder);
// The user's data folder of the XDG base directories: "$XDG_DATA_HOME", else
// "$HOME/.local/share".
std::string userDataFolder();
// The user's documents folder: "$XDG_DOCUMENTS_DIR", else "$HOME/Documents".
std::string userDocumentsFolder();
// The documents folder that every user of the computer shares (presets that belong to the
// studio rather than to one user): "$QM_PUBLIC_DOCUMENTS", else userDocumentsFolder().
std::string publicDocumentsFolder();
// "$TMPDIR", else "/tmp".
std::string temporaryFolder();
// The running program's file.
std::string programFile();
// The file (shared library or program) that holds this code, and its folder.
std::string moduleFile();
std::string moduleFolder();
// The folder of the system's shared libraries.
std::string systemFolder();
// The folder of the programs' files that every program of the computer shares:
// "$QM_COMMON_PROGRAM_FILES" when it is set (empty, there is none, unless it holds an
// absolute path), else "/usr/local/lib".
std::string commonProgramFilesFolder();

} // namespace platform

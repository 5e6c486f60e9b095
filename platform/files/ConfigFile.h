#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The folder for this system's settings: "$XDG_CONFIG_HOME/quillmark", or
// "$HOME/.config/quillmark" when XDG_CONFIG_HOME is unset or empty. Tests point
// XDG_CONFIG_HOME at a folder of their own. Empty when neither variable is set.
std::string configFolder();

// Makes the folder and its missing parents; true when it exists afterwards.
bool makeFolders(const std::string& path);

// The whole file; nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path);

// Replaces the file so that a reader, or the file after a crash, holds the old or the new
// contents whole: the bytes go to a temporary file beside it, which is synced and renamed
// over the file; the folder is synced after. False, with the old file untouched, on any
// failure.
bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace platform

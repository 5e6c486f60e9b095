#pragma once

#include <string>
#include <vector>

namespace platform {

// The desktop's icons: the icon theme ("Adwaita", then the "hicolor" fallback) and the
// shared MIME database, both found under the XDG data folders ("$XDG_DATA_HOME", then
// "$XDG_DATA_DIRS" or "/usr/local/share:/usr/share"), read on first use and kept. UI
// thread only.

// The PNG file of the named icon in the theme folder whose size is nearest to size
// pixels; empty when no theme has the icon as PNG.
std::string findThemeIcon(const std::string& name, int size);

// The icon names of a file's type, told by its name alone (the file need not exist):
// the type's own icon ("text-plain"), the database's generic icon for it, and the
// generic icon of its media ("text-x-generic"), in that order. Empty when no glob of the
// database matches the name.
std::vector<std::string> mimeIconNames(const std::string& fileName);

} // namespace platform

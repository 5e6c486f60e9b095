#pragma once

#include "platform/system/SystemError.h"

namespace platform {

// Moves the file or folder at path (a native path) into the user's trash as the
// freedesktop.org trash layout has it: the entry goes to
// userDataFolder() + "/Trash/files" under its own name, made unique with a number when
// the trash holds that name already, beside a ".trashinfo" file in "Trash/info" that keeps
// its original absolute path and the local time of deletion, so that file managers list
// and restore it. ErrorKind::OtherFileSystem, with nothing changed, when path lies on
// another file system than the trash.
SystemError moveToTrash(const char* path);

} // namespace platform

#pragma once

namespace platform {

// Moves from to to in one step, replacing a file that exists there: a reader sees either
// the old file or the new one, never neither. Both must lie on one file system. 0 or errno.
int replaceFile(const char* from, const char* to);

} // namespace platform

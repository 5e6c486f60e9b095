#pragma once

#include <cstddef>

namespace platform {

// Fills size bytes from the kernel's random source; false when it fails.
bool randomBytes(void* buffer, std::size_t size);

} // namespace platform

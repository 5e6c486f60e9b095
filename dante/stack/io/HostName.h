#pragma once

#include "dante/stack/support/Error.h"

#include <cstddef>

namespace dante {

// The name the stack advertises when the computer's name is no valid host label.
inline constexpr const char* AUD_DEFAULT_HOST_NAME = "Linux-PC";

// The computer's name cut at its first unescaped "." when that label is valid (1 to 31
// letters, digits or "-", beginning and ending with a letter or digit), else
// AUD_DEFAULT_HOST_NAME. INVALIDPARAMETER for no buffer or size 0; TRUNCATED when the
// name did not fit.
aud_error_t aud_host_name(char* buffer, std::size_t size);
// The same for a given computer name.
aud_error_t aud_host_name_of(const char* computerName, char* buffer, std::size_t size);

int aud_process_id();

} // namespace dante

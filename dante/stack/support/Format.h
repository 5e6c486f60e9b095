#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

// The stack's bounded printf. It never writes past the given size and answers the length
// of the complete output, so a result of size or more means the text was cut.
//
// Formats follow the stack's own dialect: "%I64d", "%I32d", "%Id" and "%lld" take a 64-bit
// integer, "%d" and "%ld" a 32-bit one; "%S", "%ls" and "%ws" take UTF-16 text (written
// as UTF-8). A backslash followed by an escape letter (or "%") is copied with it as two
// characters. A "%" that begins no valid conversion, and "%n", are dropped and the
// characters after them copied as they stand ("%n" still takes its pointer argument).
namespace dante {

int aud_snprintf(char* buffer, std::size_t size, const char* format, ...);
int aud_vsnprintf(char* buffer, std::size_t size, const char* format, va_list arguments);

// The whole output in a string of exactly its length.
std::string aud_asprintf(const char* format, ...);
std::string aud_vasprintf(const char* format, va_list arguments);

} // namespace dante

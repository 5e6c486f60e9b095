#pragma once

#include <cstddef>
#include <cstdint>

// The framework's fixed-width types and interface result codes.
namespace Quillmark {

using int8 = std::int8_t;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;

// 8-bit text (ANSI code page or UTF-8) and UTF-16 text.
using char8 = char;
using char16 = char16_t;

// Signed 32-bit result of interface operations.
using tresult = int32;

constexpr tresult kResultOk = 0;
constexpr tresult kResultFalse = 1;
constexpr tresult kNotImplemented = static_cast<tresult>(0x80004001);
constexpr tresult kNoInterface = static_cast<tresult>(0x80004002);
constexpr tresult kInvalidArgument = static_cast<tresult>(0x80070057);
constexpr tresult kResultFailed = static_cast<tresult>(0x80004005);
// The object is not in a state that allows the operation.
constexpr tresult kResultUnexpected = static_cast<tresult>(0x8000FFFF);

} // namespace Quillmark

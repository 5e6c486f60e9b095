#pragma once

#include "base/core/string/ConstString.h"

#include <string>

namespace Quillmark {

// Reads a string's text in its own width without converting it.
inline std::string narrowOf(const ConstString& s)
{
    const auto* text = static_cast<const char8*>(s.ptr());
    return text ? std::string(text, static_cast<size_t>(s.length())) : std::string();
}

inline std::u16string wideOf(const ConstString& s)
{
    const auto* text = static_cast<const char16*>(s.ptr());
    return text ? std::u16string(text, static_cast<size_t>(s.length())) : std::u16string();
}

// A string's text as UTF-16, converted when it is 8-bit.
inline std::u16string wideTextOf(const ConstString& s)
{
    return s.isEmpty() ? u"" : std::u16string(s.wideText(), static_cast<size_t>(s.length()));
}

} // namespace Quillmark

#pragma once

#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"
#include "base/runtime/valueobjects/UValue.h"

#include <string>

namespace hostsim {

// The host's texts between UTF-8, as it keeps and records them, and UTF-16, as the modules'
// values and names hold them.

// The UTF-16 text of utf8.
inline std::u16string wideOf(const std::string& utf8)
{
    Quillmark::String wide;
    wide.assignUtf8(utf8.c_str());
    wide.toWideString(Quillmark::kCodePageUtf8);
    return wide.wideText();
}

// The UTF-8 text of wide; null reads as the empty text.
inline std::string utf8Of(const Quillmark::char16* wide)
{
    Quillmark::String text(wide ? wide : u"");
    text.toMultiByte(Quillmark::kCodePageUtf8);
    return text.narrowText();
}

// The UTF-8 text that value shows.
inline std::string utf8TextOf(Quillmark::UValue& value)
{
    Quillmark::String text;
    value.toText(text);
    text.toMultiByte(Quillmark::kCodePageUtf8);
    return text.narrowText();
}

} // namespace hostsim

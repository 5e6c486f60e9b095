#pragma once

#include "base/core/object/Types.h"
#include "platform/locale/TextCodec.h"

namespace Quillmark {

// The code pages that 8-bit text is converted with: the system's ANSI code page and UTF-8.
// They are defined once, with the text codecs of the Linux layer.
using platform::kCodePageAnsi;
using platform::kCodePageUtf8;

// The three bytes that mark text as UTF-8 at its start, where the framework's streams and
// files write and recognise them.
inline constexpr char8 kUtf8Mark[] = { char8(0xEF), char8(0xBB), char8(0xBF) };

} // namespace Quillmark

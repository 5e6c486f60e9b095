#pragma once

#include "platform/TextCodec.h"

namespace Quillmark {

// The code pages that 8-bit text is converted with: the system's ANSI code page and UTF-8.
// They are defined once, with the text codecs of the Linux layer.
using platform::kCodePageAnsi;
using platform::kCodePageUtf8;

} // namespace Quillmark

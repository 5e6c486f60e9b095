#pragma once

#include "base/core/object/Types.h"

// The veil over the panel behind a popup or while the host is modal: a dark grey at alpha 248,
// so nearly opaque that the texts of the page below stay out of sight instead of showing at
// 1.5:1, too faint to read and yet readable in part; not black, which leaves plain OCR's
// threshold of the whole picture below a popup's dark rows, so that it reads none of their
// light words.
constexpr Quillmark::uint32 kPanelVeilColour = 0xF81C1E22;

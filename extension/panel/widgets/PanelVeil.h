#pragma once

#include "base/core/object/Types.h"

// The veil over the panel behind a popup or while the host is modal: black at alpha 192 of
// 255, which darkens the page below it.
constexpr Quillmark::uint32 kPanelVeilColour = 0xC0000000;

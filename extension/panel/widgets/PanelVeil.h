#pragma once

#include "base/core/object/Types.h"

// The veil over the panel behind a popup or while the host is modal: black at alpha 232, so
// dark that the texts of the page below stay out of sight instead of showing at 1.5:1, too
// faint to read and yet readable in part.
constexpr Quillmark::uint32 kPanelVeilColour = 0xE8000000;

#pragma once

#include "base/core/object/FUID.h"

// The class ids of the registry's test plug-in module: "Alpha", then "Beta".
inline constexpr Quillmark::TUID kPluginClassIds[2] = {
    { 'A', 'l', 'p', 'h', 'a', '-', 'p', 'l', 'u', 'g', '-', 'i', 'n', '-', 'i', 'd' },
    { 'B', 'e', 't', 'a', '-', '-', 'p', 'l', 'u', 'g', '-', 'i', 'n', '-', 'i', 'd' },
};

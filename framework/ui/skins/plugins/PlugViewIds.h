#pragma once

#include "base/core/object/FUID.h"

namespace Quillmark {

// The interface ids of the views a plug-in makes for a framework view to embed: the old
// form and the current one.
constexpr FUID kPlugViewObsoleteIid { 0xAA3E50FF, 0xB78840EE, 0xADCD48E8, 0x094CEDB7 };
constexpr FUID kPlugViewIid { 0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29 };

} // namespace Quillmark

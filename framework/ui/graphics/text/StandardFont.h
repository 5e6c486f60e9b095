#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// An index into the table of the six standard faces. An index outside kSystemFont..
// kSymbolFont stands for kSansFont.
enum StandardFont : int32 {
    kSystemFont,
    kSansFont,
    kDialogFont,
    kMonospaceFont,
    kSerifFont,
    kSymbolFont,
    kStandardFontCount
};

} // namespace Quillmark

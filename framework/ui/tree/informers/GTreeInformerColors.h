#pragma once

#include "ui/graphics/types/UColor.h"

namespace Quillmark {

class UBitmap;
class UBrush;
class UFont;
class UScheme;

// The style a tree informer gives every viewer of its tree: ten colours, the default and
// expansion-box images (not owned), the background brush and font overrides (owned by the
// informer, null for the scheme's) and the scheme the defaults come from.
struct GTreeInformerColors {
    enum Color : int32 {
        kFocus,
        kSelection,
        kExpansionBox,
        kDropTarget,
        kFolder,
        kLines,
        kUnused,
        kGrid,
        kSelectedText,
        kRow,
        kColorCount,
    };

    UColor colors[kColorCount];
    UBitmap* defaultIcon = nullptr;
    UBitmap* openDefaultIcon = nullptr;
    UBitmap* collapsedImage = nullptr;
    UBitmap* expandedImage = nullptr;
    UBrush* brush = nullptr;
    UFont* font = nullptr;
    UScheme* scheme = nullptr;
};

} // namespace Quillmark

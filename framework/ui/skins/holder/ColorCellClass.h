#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class IController;
class UIViewElement;
class UView;

// The skin's control class "colorcell", which makes a UColorCell; it is one of the
// built-in control classes. Its start-up procedure "UColorCell" (order 50) registers them
// and takes the ring colour of the cells from the skin's scheme colour "dialogback" while
// a skin holder exists.
class ColorCellClass {
public:
    ColorCellClass() = delete;

    // Registers the built-in control classes and takes "dialogback" from the current skin description
    // when it has one; does nothing without a skin holder. True.
    static bool install();

    // The cell of a control element: without "schemelookup" in its "style" text it shows the
    // controller's colour value named like the element (none: null); with it, a new value
    // holding the default scheme's named colour of that name (none: null). The style words
    // of UColorCell, "radius" (0 when absent) and the element's size.
    static OPtr<UView> create(UIViewElement& element, IController* controller);

    static constexpr const char8* kClassName = "colorcell";
    static constexpr const char8* kSchemeLookupWord = "schemelookup";
    static constexpr const char8* kDialogBackColor = "dialogback";
};

} // namespace Quillmark

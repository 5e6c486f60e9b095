#pragma once

#include "base/core/object/OPtr.h"

namespace Quillmark {

class IController;
class UIViewElement;
class UView;

// The control classes that the skin engine provides itself, registered by name in the
// control-class registry when the first skin holder is made.
class BuiltInControlClasses {
public:
    BuiltInControlClasses() = delete;

    // Registers them on the first call; later calls do nothing.
    static void registerAll();

    // "ExpansionBox": the box style from "boxStyle", the element's size, the value that
    // "value" names, the fill colour from "backCol" (not for a transparent box) and the
    // pen colour from "penCol". Null for an element that is not a control element.
    static OPtr<UView> createExpansionBox(UIViewElement& element, IController* controller);
};

} // namespace Quillmark

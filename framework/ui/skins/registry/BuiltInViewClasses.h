#pragma once

#include "base/core/object/OPtr.h"

namespace Quillmark {

class IController;
class UIViewElement;
class UView;

// The view classes that the framework provides to skins, registered by name in the
// view-class registry when the first skin holder is made.
class BuiltInViewClasses {
public:
    BuiltInViewClasses() = delete;

    // Registers them on the first call; later calls do nothing.
    static void registerAll();

    // "overlayview": an overlay view of the element's size.
    static OPtr<UView> createOverlayView(UIViewElement& element, IController* controller);
};

} // namespace Quillmark

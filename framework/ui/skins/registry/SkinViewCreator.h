#pragma once

#include "base/core/object/OPtr.h"

namespace Quillmark {

class IController;
class UIViewElement;
class UView;

// Makes the view of a registered view or control class from the skin element that names it
// and the controller of the template being built (null when there is none); null when it
// cannot.
using SkinViewCreator = OPtr<UView> (*)(UIViewElement& element, IController* controller);

} // namespace Quillmark

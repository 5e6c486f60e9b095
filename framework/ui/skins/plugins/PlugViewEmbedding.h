#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class FUnknown;
class Rect;
class String;
class UView;

// The framework view that embeds a view a plug-in made (the old plug-in view form when
// obsolete) at rect, titled title. The views that embed plug-in views do not exist yet:
// the plug-in view is not embedded, the refusal is logged and the answer is null.
OPtr<UView> embedPlugView(FUnknown* view, bool obsolete, const Rect& rect, const String& title);

} // namespace Quillmark

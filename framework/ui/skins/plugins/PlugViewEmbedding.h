#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class FUnknown;
class Rect;
class String;
class UView;

// The framework view that embeds a view a plug-in made at rect, titled title: a
// UPlugViewObsolete when it speaks the old plug-in view interface, else a UPlugView. A
// view that speaks neither is not embedded: the refusal is logged (obsolete: the caller
// asked for the old form) and the answer is null.
OPtr<UView> embedPlugView(FUnknown* view, bool obsolete, const Rect& rect, const String& title);

} // namespace Quillmark

#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class IStreamErrorHandler;

// The process-wide receiver of the errors that attribute readers meet (a class that is not
// registered, for one). None is installed at start; the reporter is not owned.

// Installs reporter (null: none) and answers the one installed before.
IStreamErrorHandler* setAttributeErrorReporter(IStreamErrorHandler* reporter);
// Puts back the reporter that setAttributeErrorReporter answered.
void restoreAttributeErrorReporter(IStreamErrorHandler* previous);
// Hands code and text (may be null) to the installed reporter, if any.
void reportAttributeError(int32 code, const char8* text);

} // namespace Quillmark

#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// The framework's company name, which names its registry keys: "Quillmark".
const char16* getCompanyName();

} // namespace Quillmark

#include "base/core/FString.h"

namespace Quillmark {

FString::~FString() = default;

} // namespace Quillmark

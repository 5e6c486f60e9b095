/*
 * Defaults the destructor of FString, which adds no fields to String.
 */
#include "base/core/string/FString.h"

namespace Quillmark {

FString::~FString() = default;

} // namespace Quillmark

#pragma once

#include "base/core/string/String.h"

namespace Quillmark {

// A String with a type of its own, embedded as a member by framework classes. Inline through
// and through, as String is: a skin's tree frees three of them per element.
class FString : public String {
public:
    using String::String;
    FString() = default;
    FString(const FString&) = default;
    FString& operator=(const FString&) = default;
    ~FString() override = default;
};

} // namespace Quillmark

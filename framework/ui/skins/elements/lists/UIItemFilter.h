#pragma once

#include "base/core/string/FString.h"

namespace Quillmark {

class UIElement;

// Picks the tag items whose kept attribute of a name has exactly a value (an attribute
// that is missing reads as an empty text). Serves as a UIElement::Test.
class UIItemFilter {
public:
    UIItemFilter(const char8* attributeName, const char8* value);

    bool operator()(const UIElement& element) const;

private:
    FString m_attributeName;
    FString m_value;
};

} // namespace Quillmark

#pragma once

#include "base/core/object/Types.h"
#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"

#include <string>

namespace Quillmark {

// The UTF-8 form of a text; empty for null or for text that does not convert.
inline std::string utf8Of(const char16* text)
{
    String string(text ? text : u"");
    if (!string.toMultiByte(kCodePageUtf8) || !string.narrowText())
        return {};
    return string.narrowText();
}

}

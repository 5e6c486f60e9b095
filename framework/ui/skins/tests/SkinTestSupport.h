#pragma once

#include "ui/skins/model/UIElement.h"

#include <string>
#include <vector>

namespace Quillmark::SkinTests {

// The names of the children of a section, in order; none for a missing section.
inline std::vector<std::string> namesIn(UIElement* section)
{
    std::vector<std::string> names;
    for (int32 index = 0; section && index < section->countChildren(); ++index)
        names.emplace_back(section->getChild(index)->getName().narrowText());
    return names;
}

} // namespace Quillmark::SkinTests

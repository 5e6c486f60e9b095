#pragma once

#include "base/core/templates/TContainer.h"

#include <vector>

// Helpers shared by the tests of the template containers.
namespace Quillmark::Test {

// The values of a container in the order of its iterator.
template<typename T>
std::vector<T> contents(TContainer<T>& container)
{
    std::vector<T> values;
    for (auto it = container.newIterator(); !it->done();)
        values.push_back(it->next());
    return values;
}

} // namespace Quillmark::Test

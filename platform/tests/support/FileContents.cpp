/*
 * Reads and writes whole files as raw bytes and checks that texts follow one another.
 */
#include "platform/tests/support/FileContents.h"

#include <fstream>
#include <iterator>

namespace TestSupport {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool holdsInOrder(std::string_view text, std::initializer_list<std::string_view> parts)
{
    size_t from = 0;
    for (std::string_view part : parts) {
        const size_t found = text.find(part, from);
        if (found == std::string_view::npos)
            return false;
        // Searching on from the end of the match keeps parts from overlapping: "aba" does not hold
        // "ab" then "ba".
        from = found + part.size();
    }
    return true;
}

} // namespace TestSupport

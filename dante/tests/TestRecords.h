#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Records shared by the stack's tests.
namespace dante::test {

// The bytes of a TXT record: each string after its length byte.
inline std::vector<std::uint8_t> txt(std::initializer_list<std::string> strings)
{
    std::vector<std::uint8_t> bytes;
    for (const std::string& s : strings) {
        bytes.push_back(static_cast<std::uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    return bytes;
}

// A change that a browse tree reported: the node's kind, the change and the node's name.
struct Change {
    int kind;
    int change;
    std::string name;
    bool operator==(const Change&) const = default;
};

} // namespace dante::test

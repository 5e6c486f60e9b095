#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Reads a golden vector written by hand as hex: lines "OFFSET: bytes", "#" lines are
// comments. Empty when the file cannot be read.
namespace dante::test {

inline std::vector<std::uint8_t> readGoldenHex(const std::string& path)
{
    std::ifstream file(path);
    std::vector<std::uint8_t> bytes;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line.substr(line.find(':') + 1));
        std::string word;
        while (words >> word)
            bytes.push_back(static_cast<std::uint8_t>(std::stoul(word, nullptr, 16)));
    }
    return bytes;
}

inline std::string cmmGolden(const char* name)
{
    return std::string(QM_CMM_GOLDEN_DIR) + "/" + name;
}

} // namespace dante::test

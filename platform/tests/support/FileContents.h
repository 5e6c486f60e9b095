#pragma once

#include <string>

namespace TestSupport {

// The bytes of the file at path; empty when it cannot be read.
std::string readFile(const std::string& path);
// Makes the file at path hold exactly bytes.
void writeFile(const std::string& path, const std::string& bytes);

} // namespace TestSupport

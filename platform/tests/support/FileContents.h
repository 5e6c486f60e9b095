#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace TestSupport {

// The bytes of the file at path; empty when it cannot be read.
std::string readFile(const std::string& path);
// Makes the file at path hold exactly bytes.
void writeFile(const std::string& path, const std::string& bytes);
// Whether text holds each of parts, each one after the end of the one before.
bool holdsInOrder(std::string_view text, std::initializer_list<std::string_view> parts);

} // namespace TestSupport

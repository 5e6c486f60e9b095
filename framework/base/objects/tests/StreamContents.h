#pragma once

#include <string>

namespace Quillmark {

class FStream;

// The bytes of stream from its position to its end, read in pieces.
std::string readAll(FStream& stream);

} // namespace Quillmark

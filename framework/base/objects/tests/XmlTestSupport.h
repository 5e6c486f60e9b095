#pragma once

#include "MemoryStreamContent.h"

#include <string>

namespace Quillmark {

// Runs "xmllint --noout" on the document; its messages go to messages.
bool passesXmllint(const std::string& document, std::string& messages);

} // namespace Quillmark

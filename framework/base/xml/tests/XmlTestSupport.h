#pragma once

#include "base/core/OPtr.h"
#include "base/foundation/FMemoryStream.h"

#include <string>

namespace Quillmark {

// The bytes a memory stream holds.
std::string contentOf(const FMemoryStream& stream);
// A new owning memory stream holding bytes, positioned at its start.
OPtr<FMemoryStream> streamOf(const std::string& bytes);
// Runs "xmllint --noout" on the document; its messages go to messages.
bool passesXmllint(const std::string& document, std::string& messages);

} // namespace Quillmark

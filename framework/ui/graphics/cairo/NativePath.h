#pragma once

#include <string>

namespace Quillmark {
class IPathAccess;
}

namespace Quillmark::Graphics {

// The native (UTF-8) text of a path handed over as an interface. False for a null path
// and for a path too long for the interface's buffer, whose text would come cut.
bool readNativePath(IPathAccess* path, std::string& out);

} // namespace Quillmark::Graphics

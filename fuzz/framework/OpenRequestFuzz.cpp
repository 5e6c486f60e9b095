// The message a later start of a stand-alone program hands the running one: split into
// its folder and command line, and the command line made a document path.
#include "base/objects/files/FNPath.h"
#include "ui/application/controller/UFrameWindow.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string message(reinterpret_cast<const char*>(data), size);
    std::string folder;
    String text;
    if (!UFrameWindow::parseOpenRequest(message, folder, text))
        return 0;
    FNPath path;
    if (UFrameWindow::documentPathOf(text, folder, path)) {
        std::string native;
        path.getNativePath(native);
    }
    return 0;
}

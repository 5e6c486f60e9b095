// A key commands text file (".key") read into a command manager with a few registered
// commands.
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/commands/GKeyCommandsTextFile.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GCommandManager& manager = *GCommandManager::instance();
    manager.removeAll();
    manager.registerCommand("Edit", "Find", nullptr, UKeyCode(u'f', 0, UKeyCode::kCtrl), nullptr);
    manager.registerCommand("Edit", "Divide", nullptr, UKeyCode(), nullptr);
    manager.registerCommand("File", "Save", nullptr, UKeyCode(), "Document");
    GKeyCommandsTextFile::read(data, int64(size), manager);
    manager.removeAll();
    return 0;
}

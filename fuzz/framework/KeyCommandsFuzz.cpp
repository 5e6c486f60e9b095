// "Key Commands.bin" read into a command manager with a few registered commands, then
// written back and read once more.
#include "base/objects/streams/CmObjectStreamContext.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/application/commands/GCommandManager.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GCommandManager& manager = *GCommandManager::instance();
    // The manager is shared by all runs in the process, so it is emptied before and after each
    // input; otherwise commands from one input would affect the next.
    manager.removeAll();
    manager.registerCommand("Edit", "Find", nullptr, UKeyCode(u'f', 0, UKeyCode::kCtrl), nullptr);
    manager.registerCommand("File", "Save", nullptr, UKeyCode(), "Document");

    OPtr<FMemoryStream> input = adoptRef(new FMemoryStream(const_cast<std::uint8_t*>(data), int64(size)));
    CmObjectStreamContext reader(input.get(), 0);
    // The result is not checked, so the write below also covers the state left by a failed read.
    manager.readFromStream(reader);

    OPtr<FMemoryStream> output = adoptRef(new FMemoryStream);
    {
        CmObjectStreamContext writer(output.get(), 1);
        manager.writeToStream(writer);
    }
    // Writing leaves the position behind the last byte; without this seek the second read would
    // start at the end of the data.
    output->seek(0, FStreamer::kSeekSet);
    CmObjectStreamContext again(output.get(), 0);
    manager.readFromStream(again);
    manager.removeAll();
    return 0;
}

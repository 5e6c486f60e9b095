// Writes the seeds of window_layout_stream with the layout's own writer, and one stream of
// the oldest form with a kept legacy state: fuzz_window_layout_seed_writer <corpus folder>.
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/CmObjectStreamContext.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/streams/StringStreamForm.h"
#include "ui/application/layouts/UWindowLayout.h"
#include "ui/graphics/types/UPoint.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace Quillmark;
namespace fs = std::filesystem;

namespace {

void writeBytes(const fs::path& file, FMemoryStream& stream)
{
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(stream.getData()), std::streamsize(stream.getSize()));
}

void writeSeed(const fs::path& file, UWindowLayout& layout)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        CmObjectStreamContext context(stream, 1);
        if (!layout.writeToStream(context))
            return;
    }
    writeBytes(file, *stream);
}

OPtr<UWindowState> stateAt(int32 x, int32 y)
{
    FAttributes state;
    state.setObject("Position", new UPoint(x, y), true);
    state.setObject("Size", new UPoint(300, 200), true);
    FAttributes tree;
    tree.setCString("Factory ID", "docs");
    tree.setObject("State", state.clone(), true);
    OPtr<UWindowState> windowState = adoptRef(new UWindowState);
    windowState->restoreAttributes(tree);
    return windowState;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    fs::path folder = fs::path(argv[1]) / "window_layout_stream";
    fs::create_directories(folder);

    OPtr<UWindowLayout> empty = adoptRef(new UWindowLayout(String(u"Empty")));
    writeSeed(folder / "empty", *empty);

    OPtr<UWindowLayout> two = adoptRef(new UWindowLayout(String(u"Mixing")));
    two->addState(stateAt(10, 20).take());
    two->addState(stateAt(400, 300).take());
    two->setZOrder({ 1, 0 });
    two->setScreenSize(2560, 1440);
    two->setFlags(UWindowLayout::kHasContent | UWindowLayout::kLocked, true);
    writeSeed(folder / "two_windows", *two);

    OPtr<FMemoryStream> legacy = adoptRef(new FMemoryStream);
    legacy->writeInt32(3);
    legacy->writeInt16(0);
    writeText8ToStreamer(*legacy, "Old", -1);
    legacy->writeInt32(1);
    writeText8ToStreamer(*legacy, "docs", -1);
    legacy->writeInt32(4);
    legacy->writeInt32(0x01020304);
    legacy->writeInt32(1);
    legacy->writeInt32(0);
    legacy->writeInt16(2);
    writeBytes(folder / "legacy_version3", *legacy);
    return 0;
}

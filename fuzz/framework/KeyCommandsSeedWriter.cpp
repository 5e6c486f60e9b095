// Writes the seeds of the key_commands target with the command manager's own writer (run by
// hand from the root: <build>/fuzz/framework/fuzz_key_commands_seed_writer fuzz/corpus).
#include "base/objects/streams/CmObjectStreamContext.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/application/commands/GCommandManager.h"

#include <filesystem>
#include <fstream>
#include <string>

using namespace Quillmark;

namespace {

// Writes the manager's whole current state, so a seed holds every command registered up to the
// call.
void writeSeed(const std::filesystem::path& folder, const char* name)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        CmObjectStreamContext writer(stream.get(), 1);
        GCommandManager::instance()->writeToStream(writer);
    }
    // The position after writing serves as the length and must be taken before the seek;
    // afterwards it would be 0 and the seed would be empty.
    int64 size = stream->tell();
    std::string bytes(size_t(size), '\0');
    stream->seek(0, FStreamer::kSeekSet);
    stream->readRaw(bytes.data(), size);
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

} // namespace

int main(int argc, char** argv)
{
    // Without an argument the path is relative to the working directory.
    std::filesystem::path folder = std::filesystem::path(argc > 1 ? argv[1] : "fuzz/corpus") / "key_commands";
    std::filesystem::create_directories(folder);
    GCommandManager& manager = *GCommandManager::instance();
    manager.registerCommand("Edit", "Find", nullptr, UKeyCode(u'f', 0, UKeyCode::kCtrl), nullptr);
    // Here the character is 0 and the second value names the key, the reverse of Find above; Close
    // below has neither.
    manager.registerCommand("File", "Save", nullptr, UKeyCode(0, 40, UKeyCode::kShift | UKeyCode::kAlt), nullptr);
    manager.registerCommand("File", "Close", nullptr, UKeyCode(), nullptr);
    writeSeed(folder, "keys-and-keyless");
    // The first three commands stay registered, so the second seed holds four. The character
    // 0x263A does not fit in one byte, and the rename gives the command a name outside ASCII.
    manager.registerCommand("Edit", "Sing", nullptr, UKeyCode(0x263A, 0, UKeyCode::kMeta), nullptr);
    manager.renameCommand("Edit", "Sing", u"S\u00e4ng");
    writeSeed(folder, "wide-character-and-ansi-name");
    return 0;
}

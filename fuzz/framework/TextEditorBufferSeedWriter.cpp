// Writes the seeds of text_editor_buffer with the buffer's own writer:
// fuzz_text_editor_buffer_seed_writer <corpus folder>.
#include "base/objects/streams/CmObjectArchive.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/controls/texteditor/UTextEditorBuffer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Quillmark;
namespace fs = std::filesystem;

namespace {

void writeSeed(const fs::path& file, UTextEditorBuffer& buffer)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        CmObjectArchive archive(stream, true);
        if (!archive.writeObject(&buffer))
            return;
    }
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(stream->getData()), std::streamsize(stream->getSize()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    fs::path folder = fs::path(argv[1]) / "text_editor_buffer";
    fs::create_directories(folder);

    OPtr<UTextEditorBuffer> empty = adoptRef(new UTextEditorBuffer(true));
    writeSeed(folder / "empty", *empty);

    OPtr<UTextEditorBuffer> wide = adoptRef(new UTextEditorBuffer(true));
    wide->put(u"first line\nsecond\r\nthird");
    wide->put(char16(0));
    wide->setCursor(5);
    writeSeed(folder / "wide_lines", *wide);

    OPtr<UTextEditorBuffer> narrow = adoptRef(new UTextEditorBuffer(false));
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>Gr\xc3\xbc\xc3\x9f"
                      "e</a>\n";
    narrow->put(xml.data(), uint32(xml.size()));
    writeSeed(folder / "utf8_declared", *narrow);
    return 0;
}

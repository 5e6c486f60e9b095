// Writes the seeds of open_request with the frame's own writer of the message:
// fuzz_open_request_seed_writer <corpus folder>.
#include "ui/application/controller/UFrameWindow.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Quillmark;
namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    fs::path folder = fs::path(argv[1]) / "open_request";
    fs::create_directories(folder);
    auto save = [&](const char* name, const std::string& folderText, const char16* text) {
        std::ofstream(folder / name, std::ios::binary) << UFrameWindow::makeOpenRequest(folderText, String(text));
    };
    save("relative", "/home/user", u"docs/a file.txt");
    save("quoted-absolute", "/tmp", u"\"/data/b.txt\"");
    save("non-ascii", "/home/j\u00fcrgen", u"gr\u00fc\u00dfe.vkwm");
    save("no-folder", "", u"c.txt");
    return 0;
}

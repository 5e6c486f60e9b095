// Serves the panel picture on a free port of the loopback interface for the checks with
// real clients: writes the port to the first file and the framebuffer's pixels as a PPM
// to the second, then serves until it is ended.
#include "extension/rfb/FramebufferBitmap.h"
#include "extension/rfb/Server.h"
#include "extension/rfb/tests/PanelPicture.h"
#include "extension/rfb/tests/TestSourceView.h"

#include "platform/loop/SystemClock.h"

#include <cstdio>
#include <fstream>
#include <string>

using namespace Quillmark;

namespace {

bool writePicture(const char* path)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n"
        << RFBTest::kPanelPictureWidth << " " << RFBTest::kPanelPictureHeight << "\n255\n";
    for (int32 y = 0; y < RFBTest::kPanelPictureHeight; ++y) {
        for (int32 x = 0; x < RFBTest::kPanelPictureWidth; ++x) {
            const uint32 argb = RFBTest::panelPicture(x, y);
            const char rgb[3] = { char(argb >> 16), char(argb >> 8), char(argb) };
            out.write(rgb, 3);
        }
    }
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PORT-FILE PICTURE-FILE\n", argv[0]);
        return 2;
    }
    RFBTest::TestSourceView source(RFBTest::kPanelPictureWidth, RFBTest::kPanelPictureHeight, RFBTest::panelPicture);
    RFB::Server server(0, &source);
    if (!server.start() || !writePicture(argv[2]))
        return 1;
    std::ofstream(argv[1]) << server.getPort() << "\n";
    for (;;)
        platform::sleepMilliseconds(1000);
}

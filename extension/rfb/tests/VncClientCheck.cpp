// Reads the panel picture from the framebuffer server with libvncclient, in one encoding
// and pixel format, and compares every pixel with the picture converted to that format:
//   rfb_vncclient_check PORT ENCODING FORMAT
// ENCODING is raw, hextile or zrle; FORMAT one of native, swapped, 565le, 565be, 332,
// colourmap. Exits 0 when every pixel is equal.
#include "extension/rfb/tests/PanelPicture.h"

#include <rfb/rfbclient.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Format {
    const char* name;
    int bits;
    int depth;
    bool bigEndian;
    bool trueColour;
    int redMax, greenMax, blueMax;
    int redShift, greenShift, blueShift;
};

constexpr Format kFormats[] = {
    { "native", 32, 24, false, true, 255, 255, 255, 16, 8, 0 },
    { "swapped", 32, 24, false, true, 255, 255, 255, 0, 8, 16 },
    { "565le", 16, 16, false, true, 31, 63, 31, 11, 5, 0 },
    { "565be", 16, 16, true, true, 31, 63, 31, 11, 5, 0 },
    { "332", 8, 8, false, true, 7, 7, 3, 0, 3, 6 },
    { "colourmap", 8, 8, false, false, 0, 0, 0, 0, 0, 0 },
};

const Format* g_format = nullptr;
bool g_complete = false;

unsigned scaled(unsigned component, int max)
{
    return (255 / 2 + component * unsigned(max)) / 255;
}

// The pixel the picture's (x, y) becomes in the format.
unsigned expected(int x, int y)
{
    const unsigned argb = RFBTest::panelPicture(x, y);
    const unsigned r = argb >> 16 & 0xFF, g = argb >> 8 & 0xFF, b = argb & 0xFF;
    if (!g_format->trueColour)
        return scaled(r, 5) * 36 + scaled(g, 5) * 6 + scaled(b, 5);
    return scaled(r, g_format->redMax) << g_format->redShift | scaled(g, g_format->greenMax) << g_format->greenShift
        | scaled(b, g_format->blueMax) << g_format->blueShift;
}

// The bits of the format's colours: the rest of a pixel is padding.
unsigned colourBits()
{
    if (!g_format->trueColour)
        return 0xFF;
    return unsigned(g_format->redMax) << g_format->redShift | unsigned(g_format->greenMax) << g_format->greenShift
        | unsigned(g_format->blueMax) << g_format->blueShift;
}

unsigned pixelAt(rfbClient* client, int x, int y)
{
    const int bytes = g_format->bits / 8;
    const unsigned char* p = client->frameBuffer + (y * client->width + x) * bytes;
    unsigned value = 0;
    for (int i = 0; i < bytes; ++i) {
        const int at = g_format->bigEndian ? i : bytes - 1 - i;
        value = value << 8 | p[at];
    }
    return value & colourBits();
}

void gotUpdate(rfbClient* client, int x, int y, int w, int h)
{
    if (x == 0 && y == 0 && w == client->width && h == client->height)
        g_complete = true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    for (const Format& format : kFormats) {
        if (std::strcmp(format.name, argv[3]) == 0)
            g_format = &format;
    }
    if (!g_format)
        return 2;
    rfbClient* client = rfbGetClient(8, 3, 4);
    client->format.bitsPerPixel = g_format->bits;
    client->format.depth = g_format->depth;
    client->format.bigEndian = g_format->bigEndian;
    client->format.trueColour = g_format->trueColour;
    client->format.redMax = g_format->redMax;
    client->format.greenMax = g_format->greenMax;
    client->format.blueMax = g_format->blueMax;
    client->format.redShift = g_format->redShift;
    client->format.greenShift = g_format->greenShift;
    client->format.blueShift = g_format->blueShift;
    client->appData.encodingsString = argv[2];
    client->appData.useRemoteCursor = FALSE;
    std::free(client->serverHost);
    client->serverHost = strdup("127.0.0.1");
    client->serverPort = std::atoi(argv[1]);
    client->GotFrameBufferUpdate = gotUpdate;
    if (!rfbInitClient(client, nullptr, nullptr))
        return 1;
    // The whole picture comes in the first update, as one rectangle.
    for (int rounds = 0; rounds < 200 && !g_complete; ++rounds) {
        const int waiting = WaitForMessage(client, 100000);
        if (waiting < 0 || (waiting > 0 && !HandleRFBServerMessage(client)))
            break;
    }
    int wrong = 0;
    for (int y = 0; y < client->height; ++y) {
        for (int x = 0; x < client->width; ++x) {
            if (pixelAt(client, x, y) != expected(x, y) && wrong++ < 5)
                std::fprintf(stderr, "%s %s: (%d, %d) is %#x, not %#x\n", argv[2], argv[3], x, y, pixelAt(client, x, y),
                    expected(x, y));
        }
    }
    const bool whole = client->width == RFBTest::kPanelPictureWidth && client->height == RFBTest::kPanelPictureHeight;
    std::free(client->frameBuffer);
    client->frameBuffer = nullptr;
    rfbClientCleanup(client);
    return whole && wrong == 0 ? 0 : 1;
}

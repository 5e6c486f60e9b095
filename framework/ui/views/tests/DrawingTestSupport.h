#pragma once

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/view/UView.h"
#include "platform/tests/support/FileContents.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace Quillmark::ViewTests {

constexpr uint32 kRed = 0xFFFF0000;
constexpr uint32 kGreen = 0xFF00FF00;
constexpr uint32 kBlue = 0xFF0000FF;

// The pixel as 0xAARRGGBB, as stored (premultiplied).
inline uint32 pixelAt(UBitmap& bitmap, int32 x, int32 y)
{
    BitmapPixelAccess access(bitmap.getImage(), Graphics::kLockPremultiplied);
    const uint8* row = access.row(y);
    return row ? access.argb(row + x * 4) : 0;
}

// The bitmap as text, a line per row: '.' for a transparent pixel, the letter of its colour
// from names ('R' red, 'G' green, 'B' blue), '?' for any other colour.
inline std::string pixelTable(UBitmap& bitmap)
{
    static const std::map<uint32, char> names { { kRed, 'R' }, { kGreen, 'G' }, { kBlue, 'B' } };
    BitmapPixelAccess access(bitmap.getImage(), Graphics::kLockPremultiplied);
    std::string text;
    for (int32 y = 0; y < access.height(); ++y) {
        const uint8* row = access.row(y);
        for (int32 x = 0; x < access.width(); ++x) {
            uint32 argb = access.argb(row + x * 4);
            auto found = names.find(argb);
            text += argb == 0 ? '.' : found != names.end() ? found->second
                                                           : '?';
        }
        text += '\n';
    }
    return text;
}

// With QM_VIEW_TEST_IMAGES naming a folder, the bitmap is written there as name.pam (RGB
// with alpha, straight colour) for a look at what a test drew.
inline void keepForViewing(UBitmap& bitmap, const std::string& name)
{
    const char* folder = std::getenv("QM_VIEW_TEST_IMAGES");
    if (!folder)
        return;
    BitmapPixelAccess access(bitmap.getImage(), 0);
    std::string bytes = "P7\nWIDTH " + std::to_string(access.width()) + "\nHEIGHT " + std::to_string(access.height())
        + "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    for (int32 y = 0; y < access.height(); ++y) {
        const uint8* row = access.row(y);
        for (int32 x = 0; x < access.width(); ++x) {
            uint32 argb = access.argb(row + x * 4);
            bytes += char(argb >> 16);
            bytes += char(argb >> 8);
            bytes += char(argb);
            bytes += char(argb >> 24);
        }
    }
    TestSupport::writeFile(std::string(folder) + "/" + name + ".pam", bytes);
}

// A view that fills its client area with a colour through its port, records the updates it
// was asked to paint and draw and the offscreen bitmaps it drew into, then draws its
// subviews.
class ColourView : public UView {
public:
    ColourView(const URect& frame, uint32 argb, int32 border = 0)
        : UView(frame, nullptr)
        , m_colour(argb)
        , m_border(border)
    {
        updateClientRect();
    }

    void updateClientRect() override
    {
        UView::updateClientRect();
        URect client(getClientRect());
        client.inset(m_border);
        setClientRectValue(client);
    }
    bool drawBackground(const URect& update) override
    {
        backgrounds.push_back(update);
        return true;
    }
    bool draw(const URect& update) override
    {
        draws.push_back(update);
        {
            UDrawPort port(this);
            port.setBrush(UBrush(UColor(m_colour)));
            port.fillRect(Rect(0, 0, getWidth(), getHeight()));
            UDrawDevice* device = port.getDevice();
            if (device && device->isTypeOf("UOffscreen", true)) {
                UBitmap* target = static_cast<UOffscreen*>(device)->getBitmap();
                offscreenSizes.push_back(Point(target->getWidth(), target->getHeight()));
            }
        }
        return UView::draw(update);
    }

    std::vector<Rect> backgrounds;
    std::vector<Rect> draws;
    // The size of the bitmap of each offscreen device drawn on.
    std::vector<Point> offscreenSizes;

private:
    uint32 m_colour;
    int32 m_border;
};

} // namespace Quillmark::ViewTests

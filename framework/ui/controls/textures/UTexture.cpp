#include "ui/controls/textures/UTexture.h"

#include "base/core/string/ConstString.h"
#include "ui/controls/textures/UScaledTexture.h"
#include "ui/controls/textures/UTiledTexture.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/PlatformScreen.h"
#include "ui/views/window/UWindow.h"

#include <cctype>
#include <cstring>
#include <string_view>

namespace Quillmark {

namespace {

constexpr const char8* kAlignmentWords[] = { "client", "parent", "ancestor2", "ancestor3", "ancestor4", "ancestor5",
    "ancestor6", "ancestor7", "ancestor8", "window", "monitor", "global" };

bool isWordChar(char8 c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '-';
}

// word stands in text with no letter or '-' before or after it.
bool holdsWord(std::string_view text, std::string_view word)
{
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        bool before = at > 0 && isWordChar(text[at - 1]);
        bool after = at + word.size() < text.size() && isWordChar(text[at + word.size()]);
        if (!before && !after)
            return true;
    }
    return false;
}

// The monitor rectangle holding the screen point; false when none does.
bool monitorAt(const Point& screen, Rect& rect)
{
    int32 monitor = PlatformScreen::findMonitor(screen);
    return monitor >= 0 && PlatformScreen::getMonitorRect(monitor, rect, false);
}

} // namespace

UTexture::UTexture(UBitmap* bitmap, int32 alignment, int32 alpha)
    : m_bitmap(bitmap)
    , m_alignment(alignment)
    , m_alpha(alpha)
{
}

UTexture::~UTexture() = default;

UTexture* UTexture::create(UBitmap* bitmap, int32 kindFlags, int32 alignment, int32 alpha)
{
    if (kindFlags & kTiled)
        return new UTiledTexture(bitmap, alignment, alpha);
    if (kindFlags & kScaled)
        return new UScaledTexture(bitmap, alignment, alpha);
    return nullptr;
}

int32 UTexture::parseKind(const char8* text)
{
    std::string_view words = text ? text : "";
    if (holdsWord(words, "tiled"))
        return kTiled;
    return holdsWord(words, "scale") ? kScaled : 0;
}

int32 UTexture::parseAlignment(const char8* text)
{
    std::string_view words = text ? text : "";
    for (int32 value = 0; value <= kGlobal; ++value) {
        if (holdsWord(words, kAlignmentWords[value]))
            return value;
    }
    return kClient;
}

int32 UTexture::parseAlpha(const char8* text)
{
    if (!text || !*text)
        return kOpaque;
    if (*text == '#') {
        uint8 value = 0;
        return scanHexText8(text + 1, value, false) ? value : kOpaque;
    }
    int64 value = 0;
    return scanInt64Text8(text, value, false) && value >= 0 && value <= kOpaque ? int32(value) : kOpaque;
}

void UTexture::drawIn(UDrawPort& port, UView& view, const Rect& client, const Rect& update)
{
    if (!m_bitmap)
        return;
    double opacity = m_bitmap->getOpacity();
    m_bitmap->setOpacity(double(m_alpha) / double(kOpaque));
    draw(port, view, client, update);
    m_bitmap->setOpacity(opacity);
}

bool UTexture::viewOrigin(UView& view, Point& origin) const
{
    UPoint point(0, 0);
    if (m_alignment == kClient) {
    } else if (m_alignment >= kParent && m_alignment <= kLastAncestor) {
        UView* level = &view;
        for (int32 step = 0; step < m_alignment && level->getParent(); ++step) {
            level->clientToParent(point);
            level = level->getParent();
        }
    } else if (m_alignment == kWindow) {
        view.clientToWindow(point);
    } else if (m_alignment == kMonitor || m_alignment == kGlobal) {
        view.clientToScreen(point);
        Rect monitor;
        if (m_alignment == kMonitor && monitorAt(point, monitor)) {
            point.x -= monitor.left;
            point.y -= monitor.top;
        }
    } else {
        return false;
    }
    origin = Point(point.x, point.y);
    return true;
}

Point UTexture::frameSize(UView& view) const
{
    if (m_alignment == kClient)
        return Point(view.getWidth(), view.getHeight());
    if (m_alignment >= kParent && m_alignment <= kLastAncestor) {
        Point size(0, 0);
        UView* level = view.getParent();
        for (int32 step = 0; step < m_alignment && level; ++step, level = level->getParent())
            size = Point(level->getWidth(), level->getHeight());
        return size;
    }
    if (m_alignment == kWindow) {
        UWindow* window = view.getWindow();
        return window ? Point(window->getWidth(), window->getHeight()) : Point(0, 0);
    }
    if (m_alignment == kGlobal) {
        Rect desktop = PlatformScreen::getScreenRect();
        return Point(width(desktop), height(desktop));
    }
    UPoint screen(0, 0);
    view.clientToScreen(screen);
    Rect monitor;
    if (m_alignment != kMonitor || !monitorAt(screen, monitor))
        return Point(0, 0);
    return Point(width(monitor), height(monitor));
}

} // namespace Quillmark

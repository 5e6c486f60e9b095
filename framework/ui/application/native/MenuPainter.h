#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UColor.h"

namespace Quillmark {

class MenuBarLayout;
class MenuLayout;
class NativeMenu;
struct MenuLabel;
class UDrawDevice;
class UScheme;

// Draws popup menus in the colours and the message font of a scheme: the menu colour
// behind the rows, a frame, text rows with their mnemonic underlined, key text right-
// aligned, check marks or icons (an entry's icon is its item's UBitmap), sub-menu arrows
// and grayed text, separators as lines, and the highlighted row in the selection colours.
// Menu bars get the same colours: their titles in a row on the menu colour, a line below.
class MenuPainter {
public:
    explicit MenuPainter(UScheme& scheme);

    UFont& font() { return m_font; }
    UFont& boldFont() { return m_boldFont; }

    // The whole menu, laid out for menu, with its top left at the device's origin;
    // highlight is a row index or -1.
    void paint(UDrawDevice& device, const NativeMenu& menu, const MenuLayout& layout, int32 highlight);
    // A menu bar of size, laid out for bar; highlight is a title's index or -1.
    void paintBar(UDrawDevice& device, const NativeMenu& bar, const MenuBarLayout& layout, const Point& size,
        int32 highlight);

private:
    void paintRow(UDrawDevice& device, int32 index, const NativeMenu& menu, const MenuLayout& layout, bool highlighted);
    // The label's text from left, centred in rect's height, its mnemonic underlined; the
    // baseline.
    int32 paintLabel(UDrawDevice& device, const MenuLabel& label, UFont& font, int32 left, const Rect& rect);

    UFont m_font;
    UFont m_boldFont;
    UColor m_back;
    UColor m_frame;
    UColor m_text;
    UColor m_grayed;
    UColor m_selectBack;
    UColor m_selectText;
};

} // namespace Quillmark

#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "ui/application/native/MenuLabel.h"

#include <vector>

namespace Quillmark {

class NativeMenu;
class UFont;

// Where the titles of a menu bar lie, in the bar's own coordinates: one row, left to
// right, each title as wide as its label and the padding on both sides, as high as a
// popup's text row. Separators of the bar take no room.
class MenuBarLayout {
public:
    // The room on each side of a title's label.
    static constexpr int32 kPadding = 8;

    struct Title {
        Rect rect;
        MenuLabel label;
    };

    MenuBarLayout() = default;
    MenuBarLayout(const NativeMenu& bar, UFont& font);

    // The height of a bar in the font.
    static int32 height(UFont& font);

    const std::vector<Title>& titles() const { return m_titles; }
    // The title under a point of the bar, -1 for none.
    int32 titleAt(const Point& point) const;

private:
    std::vector<Title> m_titles;
};

} // namespace Quillmark

#include "ui/application/native/MenuBarLayout.h"

#include "ui/application/native/MenuLayout.h"
#include "ui/application/native/NativeMenu.h"
#include "ui/graphics/text/UFont.h"

namespace Quillmark {

int32 MenuBarLayout::height(UFont& font)
{
    return MenuLayout::rowHeight(font);
}

MenuBarLayout::MenuBarLayout(const NativeMenu& bar, UFont& font)
{
    int32 bottom = height(font);
    int32 left = 0;
    m_titles.reserve(bar.entries().size());
    for (const NativeMenuEntry& entry : bar.entries()) {
        Title title;
        title.rect = Rect(left, 0, left, bottom);
        if (!entry.separator) {
            title.label = MenuLabel::parse(entry.text.wideText());
            title.rect.right = left + 2 * kPadding + font.getStringWidth(title.label.text.c_str());
        }
        left = title.rect.right;
        m_titles.push_back(std::move(title));
    }
}

int32 MenuBarLayout::titleAt(const Point& point) const
{
    for (size_t i = 0; i < m_titles.size(); ++i) {
        if (m_titles[i].rect.pointInside(point))
            return int32(i);
    }
    return -1;
}

} // namespace Quillmark

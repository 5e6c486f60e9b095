#include "ui/application/lists/UStringListDef.h"

#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/text/CmString.h"
#include "base/objects/text/TranslationTable.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/drawing/UDrawPort.h"

namespace Quillmark {

namespace {

// Left inset of a row's text in its cell.
constexpr int32 kStringListTextInset = 3;

const CmString* stringListItem(const CmLinkedList* items, int32 row)
{
    if (!items || row < 0 || row >= items->count())
        return nullptr;
    return static_cast<const CmString*>(items->at(row));
}

} // namespace

UStringListDef::UStringListDef(const CmLinkedList* items, const UFont* font, bool translate)
    : m_items(items)
    , m_font(font)
    , m_translate(translate)
{
}

bool UStringListDef::drawCell(UDrawPort& port, const URect& cell, int32, int32 row)
{
    const CmString* item = stringListItem(m_items, row);
    if (!item)
        return true;
    if (item->compare(String(kSeparatorText)) == 0) {
        int32 middle = (cell.top + cell.bottom) / 2;
        port.moveTo(Point(cell.left, middle));
        port.lineTo(Point(cell.right, middle));
        return true;
    }
    UFont font = *m_font;
    font.setColor(port.getFont().getColor());
    if (row == m_boldRow)
        font.addStyle(UFont::kBold);
    port.setFont(font);
    const char16* text = item->wideText();
    if (m_translate)
        text = TranslationTable::translateText(text);
    port.drawString(text, Rect(cell.left + kStringListTextInset, cell.top, cell.right, cell.bottom), 1, 0);
    return true;
}

bool UStringListDef::getCellText(int32 row, String& text, int32)
{
    const CmString* item = stringListItem(m_items, row);
    if (!item)
        return false;
    text = *item;
    return true;
}

} // namespace Quillmark

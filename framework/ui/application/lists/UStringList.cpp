#include "ui/application/lists/UStringList.h"

#include "base/core/geometry/Rect.h"
#include "base/objects/text/CmString.h"
#include "base/objects/text/TranslationTable.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/lists/UStringListDef.h"
#include "ui/application/menus/UMenu.h"
#include "ui/views/controls/TextClipboard.h"
#include "ui/views/lists/UColumn.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UScrollClient.h"

#include <algorithm>

namespace Quillmark {

QM_REGISTER_CLASS(UStringList, &CmObject::metaClassRecord);

namespace {

// Style bits the list never takes over from its caller.
constexpr uint64 kStringListRefusedStyle = UMatrixView::kDefinitionSelection | UMatrixView::kDropTarget;
constexpr int32 kStringListTitleHeight = 16;
constexpr int32 kStringListDefaultRowHeight = 16;
// Added to a text's width when the column widens to it.
constexpr int32 kStringListTextPadding = 6;

uint64 stringListStyle(uint64 style, const char16* title)
{
    style &= ~kStringListRefusedStyle;
    return title ? style | UScrollView::kTitle : style;
}

CmString* stringListItemAt(const CmLinkedList& items, int32 row)
{
    if (row < 0 || row >= items.count())
        return nullptr;
    return static_cast<CmString*>(items.at(row));
}

} // namespace

UStringList::UStringList(const URect& frame, uint64 style, int32 listFlags, const char16* title)
    : UMatrixView(frame, stringListStyle(style, title), nullptr, nullptr, kStringListTitleHeight, 0)
    , m_listFlags(listFlags)
    , m_selection(-1, -1)
    , m_stringDefinition(new UStringListDef(&m_items, &m_font, (listFlags & kTranslate) != 0))
{
    setMatrixDef(m_stringDefinition);
    UScheme* scheme = getScheme();
    if (scheme)
        m_font = scheme->getFont(UScheme::kListFont);
    int32 rowHeight = scheme ? scheme->getMetric(UScheme::kListRowHeight) : kStringListDefaultRowHeight;
    if (rowHeight > 0) {
        URect whole = getFrame();
        whole.bottom -= (getClient() ? getClient()->getHeight() : getHeight()) % rowHeight;
        setSize(whole, false);
    }
    if (title) {
        auto* columns = new UColumnList(UColumnList::kMove | UColumnList::kSize);
        columns->addColumn(kDefaultColumnWidth, String(title), kDefaultColumnWidth);
        setColumnList(columns);
    }
    m_items.setOwnership(CmContainer::kOwned);
    setRowHeight(rowHeight);
    setScrollUnits(-1, rowHeight);
    m_selection.setValue(-1);
}

UStringList::UStringList()
    : m_listFlags(0)
    , m_selection(0, 1)
    , m_stringDefinition(new UStringListDef(&m_items, &m_font, false))
{
    setMatrixDef(m_stringDefinition);
    m_items.setOwnership(CmContainer::kOwned);
}

UStringList::~UStringList() = default;

CmObject* UStringList::clone() const
{
    auto* copy = new UStringList(getFrame(), getStyle() & ~uint64(kTitle | kMoveTitle), m_listFlags);
    copyContentTo(*copy);
    return copy;
}

void UStringList::copyContentTo(UStringList& copy) const
{
    for (int32 row = 0; row < m_items.count(); ++row) {
        auto* item = static_cast<CmString*>(stringListItemAt(m_items, row)->clone());
        copy.m_items.append(item);
        copy.widenColumnFor(*item);
    }
    copy.rowsChanged();
    copy.m_font = m_font;
    copy.setBoldRow(m_stringDefinition->getBoldRow());
    copy.m_selection.setValue(const_cast<UIntValue&>(m_selection).getValue());
}

// Rows

bool UStringList::autoWidth() const
{
    return (getStyle() & (kHScroll | kAutoHideHorizontal)) != 0;
}

void UStringList::widenColumnFor(const String& text)
{
    UColumn* column = getColumnList() ? getColumnList()->getColumn(0) : nullptr;
    if (!autoWidth() || !column)
        return;
    int32 wanted = UFont(m_font).getStringWidth(text.wideText()) + kStringListTextPadding;
    if (wanted > column->getWidth())
        getColumnList()->setColumnWidth(column->getNumber(), wanted);
}

void UStringList::rowsChanged()
{
    m_selection.setMax(m_items.count() - 1);
    setRowCount(m_items.count());
}

void UStringList::addString(const char16* text)
{
    insertString(m_items.count(), text);
}

void UStringList::insertString(int32 position, const char16* text)
{
    auto* item = new CmString(text);
    CmString* before = stringListItemAt(m_items, position);
    if (before)
        m_items.insertBefore(before, item);
    else
        m_items.append(item);
    rowsChanged();
    widenColumnFor(*item);
}

void UStringList::addStringSorted(const char16* text)
{
    bool translate = (m_listFlags & kTranslate) != 0;
    auto* item = new CmString(translate ? TranslationTable::translateText(text) : text);
    addItemSorted(item);
    if (translate)
        static_cast<String&>(*item) = String(text);
    widenColumnFor(*item);
}

void UStringList::addItemSorted(CmString* item)
{
    m_items.addSorted(item);
    rowsChanged();
}

CmString* UStringList::getItem(int32 row) const
{
    return stringListItemAt(m_items, row);
}

void UStringList::setString(int32 row, const char16* text)
{
    CmString* item = stringListItemAt(m_items, row);
    if (!item)
        return;
    static_cast<String&>(*item) = String(text);
    widenColumnFor(*item);
    invalidateRow(row);
}

void UStringList::removeString(int32 row)
{
    if (!stringListItemAt(m_items, row))
        return;
    bool wasSelected = m_selection.getValue() == row;
    m_items.removeAt(row);
    if (wasSelected)
        m_selection.setValue(-1);
    rowsChanged();
}

void UStringList::removeAll()
{
    m_items.removeAll();
    rowsChanged();
    if (m_selection.getValue() != -1)
        m_selection.setValue(-1);
}

void UStringList::setStrings(const CmContainer& strings)
{
    m_items.removeAll();
    for (int32 index = 0; index < strings.count(); ++index) {
        if (auto* text = dynamic_cast<const String*>(strings.at(index))) {
            m_items.append(new CmString(text->wideText()));
            widenColumnFor(*text);
        }
    }
    rowsChanged();
}

const String& UStringList::getStringAt(int32 row) const
{
    static const String empty;
    const CmString* item = stringListItemAt(m_items, row);
    return item ? *item : empty;
}

void UStringList::setBoldRow(int32 row)
{
    m_stringDefinition->setBoldRow(row);
}

int32 UStringList::widestText() const
{
    UFont font(m_font);
    int32 widest = 0;
    for (int32 row = 0; row < m_items.count(); ++row)
        widest = std::max(widest, font.getStringWidth(stringListItemAt(m_items, row)->wideText()));
    return widest;
}

void UStringList::sizeToFit(int32 margin, int32 minimumWidth)
{
    int32 wanted = std::max(widestText() + margin, minimumWidth);
    int32 clientWidth = getClient() ? getClient()->getWidth() : getWidth();
    if (wanted <= clientWidth)
        return;
    URect frame = getFrame();
    frame.right += wanted - clientWidth;
    applyFrame(frame);
}

std::u16string UStringList::getAllText() const
{
    std::u16string text;
    for (int32 row = 0; row < m_items.count(); ++row) {
        text += stringListItemAt(m_items, row)->wideText();
        text += u'\n';
    }
    return text;
}

// Selection

void UStringList::select(int32 row)
{
    UMatrixView::select(row);
    m_selection.setValue(row);
}

void UStringList::deselect(int32 row)
{
    UMatrixView::deselect(row);
    if (m_selection.getValue() != -1)
        m_selection.setValue(-1);
}

void UStringList::deselectAll()
{
    UMatrixView::deselectAll();
    if (m_selection.getValue() != -1)
        m_selection.setValue(-1);
}

// Messages

int32 UStringList::handleMessage(FMessage& message)
{
    if (!(m_listFlags & kCopyToClipboard))
        return UMatrixView::handleMessage(message);
    if (message.isMessage("ContextMenu")) {
        UMenu* menu = UMenu::cast(message.getObject("Menu"));
        if (!menu)
            return UMatrixView::handleMessage(message);
        menu->addCommandItem(TranslationTable::translateText(u"Copy To Clipboard"), kCopyTag, this);
        return 2;
    }
    if (message.isMessage("MenuSelect") && int32(message.getInt("Tag")) == kCopyTag) {
        TextClipboard::setText(getAllText());
        return 1;
    }
    return UMatrixView::handleMessage(message);
}

} // namespace Quillmark

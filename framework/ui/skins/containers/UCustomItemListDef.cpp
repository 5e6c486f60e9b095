/*
 * Presents the items of a custom view's settings that the user may show or hide as rows of a
 * matrix view. rows filters the settings afresh on each call, and itemAt, rowOf, update and
 * drawCell rest on it, so a row number holds only until the items or their flags change; after
 * such a change update brings the view's row count in line.
 */
#include "ui/skins/containers/UCustomItemListDef.h"

#include "ui/skins/containers/UCustomSettingsItem.h"
#include "ui/skins/containers/UCustomViewSettings.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/matrix/UMatrixView.h"

namespace Quillmark {

namespace {

// The drawing justification of the list's titles.
constexpr int32 kTitleJustification = 1;

} // namespace

UCustomItemListDef::UCustomItemListDef(UCustomViewSettings& settings, bool hidden)
    : m_settings(&settings)
    , m_hidden(hidden)
{
}

std::vector<UCustomSettingsItem*> UCustomItemListDef::rows() const
{
    std::vector<UCustomSettingsItem*> found;
    for (int32 i = 0; i < m_settings->getItems().count(); i++) {
        UCustomSettingsItem* item = m_settings->getItem(i);
        // The hidden state is compared with m_hidden, so two lists built with true and false split
        // the optional items between them without overlap.
        if (!item->hasFlag(UCustomSettingsItem::kFixed) && m_settings->isItemEnabled(*item)
            && item->isHidden() == m_hidden)
            found.push_back(item);
    }
    return found;
}

UCustomSettingsItem* UCustomItemListDef::itemAt(int32 row) const
{
    std::vector<UCustomSettingsItem*> all = rows();
    return row >= 0 && row < int32(all.size()) ? all[size_t(row)] : nullptr;
}

int32 UCustomItemListDef::rowOf(const UCustomSettingsItem* item) const
{
    std::vector<UCustomSettingsItem*> all = rows();
    for (size_t i = 0; i < all.size(); i++) {
        if (all[i] == item)
            return int32(i);
    }
    return -1;
}

void UCustomItemListDef::update(bool redraw)
{
    UMatrixView* view = getView();
    if (!view)
        return;
    const int32 count = int32(rows().size());
    // Two items that swap places leave the count alone, so a caller that reorders must pass redraw
    // to have the rows drawn again.
    if (view->getRowCount() != count)
        view->setRowCount(count);
    else if (redraw)
        view->invalidateRow(-1);
}

bool UCustomItemListDef::drawCell(UDrawPort& port, const URect& rect, int32 column, int32 row)
{
    UCustomSettingsItem* item = column == 0 ? itemAt(row) : nullptr;
    if (!item)
        return false;
    Rect text = rect;
    text.left += kTitleInset;
    port.drawString(item->title.wideText(), text, kTitleJustification, 0);
    return true;
}

} // namespace Quillmark

#include "ui/skins/containers/UCustomViewSetupController.h"

#include "base/presets/FPresetList.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/container/UValueContainer.h"
#include "ui/controls/presets/UPresetListValue.h"
#include "ui/skins/containers/UCustomItemListDef.h"
#include "ui/skins/containers/UCustomSettingsItem.h"
#include "ui/skins/containers/UCustomViewSettings.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/skins/presets/UPresetController.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/view/UScrollView.h"
#include "ui/views/window/UWindowUpdateCollector.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Quillmark {

namespace {

constexpr const char8* kPresetObjectName = "Preset";
constexpr uint64 kSetupListStyle = UMatrixView::kSelect | UScrollView::kBorder | UScrollView::kVScroll;
constexpr int32 kSetupListTitleHeight = 16;

std::vector<UCustomSettingsItem*> selectedItems(UCustomItemListDef& list)
{
    std::vector<UCustomSettingsItem*> items;
    UMatrixView* view = list.getView();
    if (!view)
        return items;
    std::vector<int32> rows;
    view->getSelectedRows(rows);
    for (int32 row : rows) {
        UCustomSettingsItem* item = list.itemAt(row);
        if (item && !item->hasFlag(UCustomSettingsItem::kFixed))
            items.push_back(item);
    }
    return items;
}

} // namespace

UCustomViewSetupController::UCustomViewSetupController(UCustomViewSettings* settings)
    : UDialogController(UCustomViewSettings::kSetupTemplate, nullptr)
    , m_values(adoptRef(new UValueContainer))
    , m_settings(settings)
{
    m_values->addValue(this, kShowItemsTag, "showItems");
    m_values->addValue(this, kHideItemsTag, "hideItems");
    m_values->addValue(this, kMoveUpTag, "moveUp");
    m_values->addValue(this, kMoveDownTag, "moveDown");
    if (m_settings)
        m_settings->addDependent(this);
}

UCustomViewSetupController::~UCustomViewSetupController()
{
    if (m_settings)
        m_settings->removeDependent(this);
    for (int32 i = 0; i < m_values->countValues(); i++)
        m_values->getValueAt(i)->setTarget(nullptr, m_values->getValueAt(i)->getTag(), false);
}

UValue* UCustomViewSetupController::findValue(const char8* name)
{
    return m_values->findValue(name);
}

CmObject* UCustomViewSetupController::getObject(const char8* name)
{
    if (!name || std::strcmp(name, kPresetObjectName) != 0)
        return nullptr;
    if (!m_presetController && m_settings && !m_settings->getName().isEmpty()) {
        FPresetList* list = m_settings->getPresetList();
        auto* value = new UPresetListValue(m_settings, list, m_settings, UPresetListValue::kHandlerMode);
        m_presetController = adoptRef(new UPresetController(value));
    }
    return m_presetController.get();
}

UView* UCustomViewSetupController::createView(UIElement* element)
{
    if (!element || !m_settings)
        return nullptr;
    const char8* name = element->getName().narrowText();
    const bool visible = std::strcmp(name, kVisibleListName) == 0;
    if (!visible && std::strcmp(name, kHiddenListName) != 0)
        return nullptr;
    IPtr<UCustomItemListDef>& list = visible ? m_visibleList : m_hiddenList;
    list = adoptRef(new UCustomItemListDef(*m_settings, !visible));
    list->addRef();
    const URect size(static_cast<UIViewElement*>(element)->getSize());
    auto* view = new UMatrixView(size, kSetupListStyle, list.get(), nullptr, kSetupListTitleHeight, 0);
    list->update(false);
    return view;
}

void UCustomViewSetupController::updateLists()
{
    if (m_visibleList)
        m_visibleList->update(true);
    if (m_hiddenList)
        m_hiddenList->update(true);
}

void UCustomViewSetupController::notify(CmObject* sender, int32 message)
{
    if (m_settings && sender == static_cast<CmObject*>(m_settings)) {
        updateLists();
        return;
    }
    if (!sender || !sender->isTypeOf("UValue", true) || message != UValue::kChanged)
        return;
    const int32 tag = static_cast<UValue*>(sender)->getTag();
    if (tag == kOkTag) {
        closeDialog();
        return;
    }
    if ((tag == kShowItemsTag || tag == kHideItemsTag) && m_visibleList && m_hiddenList)
        toggleSelected(tag == kShowItemsTag ? *m_hiddenList : *m_visibleList);
    else if ((tag == kMoveUpTag || tag == kMoveDownTag) && m_visibleList)
        moveSelected(tag == kMoveUpTag);
}

void UCustomViewSetupController::toggleSelected(UCustomItemListDef& list)
{
    std::vector<UCustomSettingsItem*> items = selectedItems(list);
    if (items.empty())
        return;
    for (UCustomSettingsItem* item : items)
        item->setFlag(UCustomSettingsItem::kHidden, !item->isHidden());
    if (UMatrixView* view = list.getView())
        view->deselectAll();
    updateLists();
    m_settings->setCurrentVariant(UCustomViewSettings::kNoVariant);
    m_settings->rebuild();
}

void UCustomViewSetupController::moveSelected(bool up)
{
    UMatrixView* view = m_visibleList->getView();
    std::vector<int32> rows;
    if (view)
        view->getSelectedRows(rows);
    if (rows.empty())
        return;
    UCustomSettingsItem* anchor = m_visibleList->itemAt(up ? rows.front() - 1 : rows.back() + 1);
    if (!anchor)
        return;
    std::vector<UCustomSettingsItem*> moved = selectedItems(*m_visibleList);
    CmLinkedList& items = m_settings->items();
    const int16 ownership = items.getOwnership();
    items.setOwnership(CmContainer::kNotOwned);
    for (UCustomSettingsItem* item : moved)
        items.remove(item);
    UCustomSettingsItem* after = anchor;
    for (UCustomSettingsItem* item : moved) {
        if (up) {
            items.insertBefore(anchor, item);
        } else {
            items.insertAfter(after, item);
            after = item;
        }
    }
    items.setOwnership(ownership);
    {
        UWindowUpdateCollector collector(view);
        view->deselectAll();
        for (UCustomSettingsItem* item : moved)
            view->select(m_visibleList->rowOf(item));
    }
    view->invalidateRow(-1);
    m_settings->setCurrentVariant(UCustomViewSettings::kNoVariant);
    m_settings->rebuild();
}

} // namespace Quillmark

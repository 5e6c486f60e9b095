// The destination chooser of the sends tab: the lists a destination button opens, what a
// choice writes, and how they close.

#include "extension/panel/pages/channel/ChannelSendsView.h"

#include "extension/model/KIV_Model.h"
#include "extension/panel/pages/channel/SendDestinationTree.h"
#include "extension/panel/popups/ListBoxPopupScroll.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/widgets/PanelText.h"

#include "ui/application/menus/UMenu.h"

#include "base/core/string/String.h"
#include "base/runtime/valueobjects/IStringListValue.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValueEditGuard.h"

using namespace Quillmark;
using namespace SendDestinationTree;

namespace {

// The texts of a MIDI send's destination value: its list's entries, or the texts of its
// integers from its minimum to its maximum (restored to its value without notification);
// entry k stands for the minimum + k.
std::vector<String> destinationEntryTexts(IValue& value)
{
    // A value that offers a string list is read through that list and never changed; the loop
    // further down is for values that can only name the integer they hold.
    std::vector<String> texts;
    const OPtr<IStringListValue> list = adoptRef(queryInterfaceOf<IStringListValue>(&value));
    if (list) {
        for (int32 k = 0; k < list->countStrings(); ++k) {
            // A null entry becomes an empty text instead of being skipped, so that entry k still
            // stands for the minimum + k.
            const char16* text = list->getString(k);
            texts.emplace_back(text ? text : u"");
        }
        return texts;
    }
    // The loop below moves the value itself, since valueText reads the text of whatever it holds,
    // so the integer it had is kept for the restore.
    const int32 current = value.getValue();
    // The maximum is included: a range of 0 to 3 gives four texts.
    for (int32 k = value.getMin(); k <= value.getMax(); ++k) {
        value.setValueNotify(k, false);
        texts.emplace_back(valueText(&value).c_str());
    }
    value.setValueNotify(current, false);
    return texts;
}

} // namespace

// Does nothing without a host channel. A MIDI channel gets the flat list of its value's texts,
// every other channel the two-column tree built from the model's output menu.
void ChannelSendsView::openDestinations(int32 n)
{
    if (!hostChannel())
        return;
    if (isMidiChannel())
        openMidiDestinations(n);
    else
        openTreeDestinations(n);
}

void ChannelSendsView::openMidiDestinations(int32 n)
{
    IValue* destination = m_values[kDestination][size_t(n)];
    if (!destination)
        return;
    // The list row is the distance from the minimum: a value of 5 with a minimum of 1 is row 4.
    // chooseFromList adds the minimum again.
    const int32 current = destination->getValue() - destination->getMin();
    std::vector<String> texts = destinationEntryTexts(*destination);
    // The popup's event carries no send number, so the send is remembered here for the write that
    // follows a choice.
    m_openSend = n;
    m_listPopup->setItems(std::move(texts));
    if (m_listPopup->chosen() != current)
        m_listPopup->select(current);
    m_listPopup->setPopupRect(URect(rowRect(kDestinationRect, n)));
    m_listPopup->buttonPressed();
}

// Finds the current destination in the output menu, pushes the levels above it onto the popup,
// then fills the first column with the level reached and the second with the group that holds the
// destination. Without a menu nothing opens.
void ChannelSendsView::openTreeDestinations(int32 n)
{
    IPtr<UMenu> menu;
    if (!model() || !model()->sendOutputMenu(hostChannel(), menu) || !menu)
        return;
    // The popup holds only texts and row numbers. The menu and the path of positions from its root
    // are kept so that follow can find the level a later choice refers to.
    m_destinationMenu = menu;
    m_destinationPath.removeAll();
    clean(*menu);
    IValue* destination = m_values[kDestination][size_t(n)];
    const int32 wanted = destination ? destination->getValue() : -1;
    TArray<int32> found(0, 10);
    UMenu* current = menu.get();
    // A path of four positions pushes the first two and leaves the last two for the columns; a
    // path of one or two pushes nothing, and the columns show the root level.
    if (findPath(*menu, wanted, found)) {
        // The levels above the destination's group go onto the popup's stack.
        for (int32 step = 0; step + 2 < found.count(); ++step) {
            const int32 position = found.at(step);
            m_treePopup->pushLevel(current->getItem(position)->getTitle(), position, titles(current), groupMarks(current));
            m_destinationPath.add(position);
            current = current->getItem(position)->getSubMenu();
        }
    }
    int32 group = -1;
    int32 entry = -1;
    UMenu* groupMenu = nullptr;
    // Stops at the first row that is the destination or contains it. A direct entry sets only
    // group; a destination inside a submenu sets entry too, and groupMenu is then that submenu,
    // because the search goes no further.
    for (int32 i = 0; i < current->countItems() && group < 0; ++i) {
        UMenuItem* item = current->getItem(i);
        UMenu* sub = item->getSubMenu();
        if (!sub) {
            if (item->getTag() == wanted)
                group = i;
            continue;
        }
        groupMenu = sub;
        for (int32 k = 0; k < sub->countItems(); ++k) {
            UMenuItem* member = sub->getItem(k);
            if (!isSeparator(*member) && !member->getSubMenu() && member->getTag() == wanted) {
                group = i;
                entry = k;
            }
        }
    }
    m_openSend = n;
    m_treePopup->setFirstColumnItems(titles(current), groupMarks(current));
    if (group >= 0)
        m_treePopup->selectFirst(group);
    // With the destination in the first column, or not found at all, there is no group to open, so
    // the second column stays empty and the first is the active one.
    if (group < 0 || entry < 0) {
        m_treePopup->clearSecondColumn();
        if (group < 0)
            m_treePopup->selectFirst(-1);
        m_treePopup->setActiveColumn(0);
    } else {
        m_treePopup->setSecondColumnItems(titles(groupMenu), groupMarks(groupMenu));
        m_treePopup->selectSecond(entry);
        m_treePopup->setActiveColumn(1);
    }
    m_treePopup->setPopupRect(URect(rowRect(kDestinationRect, n)));
    invalidateArea(URect());
    m_treePopup->buttonPressed();
}

void ChannelSendsView::popupEvent(UView* popup)
{
    if (popup == m_listPopup.get())
        chooseFromList();
    else if (popup == m_treePopup.get())
        chooseFromTree();
}

void ChannelSendsView::chooseFromList()
{
    // Maps the row back to a value: row 4 with a minimum of 1 writes 5.
    if (IValue* destination = m_values[kDestination][size_t(m_openSend)]) {
        UValueEditGuard bracket(*destination);
        destination->setValueNotify(destination->getMin() + m_listPopup->chosen(), true);
    }
    // Asked only after the write, whose notification can rebind the page.
    if (m_listPopup->isOpen())
        m_listPopup->buttonReleased(true);
}

// Handles a step to the parent first, then a choice in the active column at the level the path
// leads to. If the path leads nowhere, the choice is ignored and the popup stays as it is.
void ChannelSendsView::chooseFromTree()
{
    if (m_treePopup->parentRequested()) {
        // The path is shortened together with the popup's own ascend; if only one of them moved,
        // rows would be looked up in the wrong menu.
        if (m_destinationPath.count() > 0)
            m_destinationPath.removeAt(m_destinationPath.count() - 1);
        m_treePopup->ascend();
        return;
    }
    if (!m_destinationMenu) {
        m_treePopup->buttonReleased(true);
        return;
    }
    UMenu* current = follow(*m_destinationMenu, m_destinationPath);
    if (!current)
        return;
    if (m_treePopup->activeColumn() == 0)
        chooseInFirstColumn(current);
    else if (m_treePopup->activeColumn() == 1)
        chooseInSecondColumn(current);
}

// A row with a submenu opens it in the second column and keeps the popup open; a row without one
// is a destination and is written. A row that yields no item closes the popup without a write.
void ChannelSendsView::chooseInFirstColumn(UMenu* current)
{
    UMenuItem* group = itemAt(current, m_treePopup->firstChosen());
    if (!group) {
        finishTreeChoice();
        return;
    }
    if (UMenu* sub = group->getSubMenu()) {
        m_treePopup->setSecondColumnItems(titles(sub), groupMarks(sub));
        m_treePopup->setActiveColumn(1);
        return;
    }
    writeDestination(group->getTag());
}

void ChannelSendsView::chooseInSecondColumn(UMenu* current)
{
    UMenuItem* group = itemAt(current, m_treePopup->firstChosen());
    if (!group) {
        finishTreeChoice();
        return;
    }
    UMenuItem* entry = itemAt(group->getSubMenu(), m_treePopup->secondChosen());
    if (!entry) {
        finishTreeChoice();
        return;
    }
    UMenu* sub = entry->getSubMenu();
    if (!sub) {
        writeDestination(entry->getTag());
        return;
    }
    // At the depth limit the choice is dropped and the popup is left unchanged.
    if (m_destinationPath.count() >= kMostDepth)
        return;
    // With path [2], first row 3 and a submenu chosen in the second column, the path becomes [2,
    // 3]: the level whose entries stood in the second column is now the current one. The row is
    // read before descend rearranges the popup.
    m_destinationPath.add(m_treePopup->firstChosen());
    m_treePopup->descend(group->getTitle(), titles(sub), groupMarks(sub));
    m_treePopup->setActiveColumn(1);
}

// Takes the tag by value, because the menu it came from is let go before the write.
void ChannelSendsView::writeDestination(int32 tag)
{
    // The host's notification of the write rebinds the page, which drops the tree: the
    // value is written after the popup closed.
    IValue* destination = m_values[kDestination][size_t(m_openSend)];
    finishTreeChoice();
    if (!destination)
        return;
    UValueEditGuard bracket(*destination);
    // The tag is the value itself, with no minimum added as for the rows of the MIDI list.
    destination->setValueNotify(tag, true);
}

void ChannelSendsView::finishTreeChoice()
{
    m_treePopup->buttonReleased(true);
    dropDestinationTree();
}

// Menu and path go together, as the positions mean nothing without the menu they were counted in.
void ChannelSendsView::dropDestinationTree()
{
    m_destinationMenu = nullptr;
    m_destinationPath.removeAll();
}

void ChannelSendsView::closePopups()
{
    // The casts give both popups one common type, which the braced list needs. The tree is dropped
    // afterwards even if neither popup was open.
    for (ListBoxPopup* popup : { static_cast<ListBoxPopup*>(m_treePopup.get()), static_cast<ListBoxPopup*>(m_listPopup.get()) }) {
        if (popup->isOpen())
            popup->buttonReleased(true);
        invalidateArea(URect());
    }
    dropDestinationTree();
}

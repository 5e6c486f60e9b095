// The popup lists of the Channel page's main tab: how each is filled when its button is
// released, what a choice writes, and how they close.

#include "extension/panel/pages/channel/ChannelMainView.h"

#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/MixerChildLookup.h"
#include "extension/panel/popups/ListBoxPopupDouble.h"
#include "extension/panel/popups/ListBoxPopupScroll.h"
#include "extension/panel/popups/ListBoxPopupSingle.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/ListBox.h"
#include "extension/panel/widgets/PanelText.h"

#include "platform/system/Assert.h"
#include "ui/application/menus/UMenu.h"

#include "base/core/string/String.h"
#include "base/modules/host/IHostMidiPortConnection.h"
#include "base/modules/host/IHostPortAttributes.h"
#include "base/modules/host/IHostPortList.h"
#include "base/modules/host/IHostTranslation.h"
#include "base/modules/host/IPortRegistryNotification.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValueEditGuard.h"

#include <algorithm>
#include <cstring>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace {

// The anchor points of the lists.
constexpr Point kListsRowAnchor { 297, 86 };
constexpr Point kListsMidiChannelAnchor { 212, 86 };
constexpr Point kListsDirectAnchor { 1, 86 };

// The first entry of the MIDI port lists, as the host translates it.
constexpr const char16* kListsNotConnected = u"Not Connected";

// The host's menus mark a separator by this title.
constexpr const char16* kListsSeparatorTitle = u"~-~";
// Flattening depths of the menus.
constexpr int32 kListsInputDepth = 0;
// Used for the instrument and direct lists, whose scrolling popups can step through deeper levels.
constexpr int32 kListsTreeDepth = -1;
constexpr int32 kListsPresetDepth = 1;

// Recognises both real separators and plain items that carry the separator title.
bool listsIsSeparator(UMenuItem& item)
{
    return item.isSeparator() || item.getTitle() == kListsSeparatorTitle;
}

// Removes the separator items of menu and of its sub-menus.
void listsDropSeparators(UMenu& menu)
{
    for (int32 i = 0; i < menu.countItems();) {
        UMenuItem* item = menu.getItem(i);
        if (listsIsSeparator(*item)) {
            menu.removeItem(item);
            // No step forward after a removal, because the next item has moved to this position.
            continue;
        }
        if (UMenu* sub = item->getSubMenu())
            listsDropSeparators(*sub);
        ++i;
    }
}

// The top level without separators and disabled entries, each sub-menu flattened to
// depth, and entries whose sub-menu is then empty removed.
void listsPrune(UMenu& menu, int32 depth)
{
    listsDropSeparators(menu);
    for (int32 i = 0; i < menu.countItems();) {
        UMenuItem* item = menu.getItem(i);
        UMenu* sub = item->getSubMenu();
        // Only a disabled entry without a sub-menu is dropped here. One with a sub-menu stays as
        // long as the sub-menu holds something.
        if (!sub && !item->isEnabled()) {
            menu.removeItem(item);
            continue;
        }
        if (sub) {
            // Flattened before counting, so the count is that of the entries the list would really
            // offer.
            sub->flattenSubMenus(depth);
            if (sub->countItems() == 0) {
                menu.removeItem(item);
                continue;
            }
        }
        ++i;
    }
}

// Milder than listsPrune: disabled entries stay in the list.
void listsFlatten(UMenu& menu, int32 depth)
{
    listsDropSeparators(menu);
    menu.flattenSubMenus(depth);
}

// One text per menu item in menu order, so a row of a list is also the position in the menu. Items
// must therefore not be removed between filling a list and reading the choice. A null menu gives
// no rows.
std::vector<String> listsTexts(UMenu* menu)
{
    std::vector<String> texts;
    for (int32 i = 0; menu && i < menu->countItems(); ++i)
        texts.push_back(menu->getItem(i)->getTitle());
    return texts;
}

// Marks the entries that lead to a sub-menu, in step with listsTexts.
std::vector<bool> listsMarks(UMenu* menu)
{
    std::vector<bool> marks;
    for (int32 i = 0; menu && i < menu->countItems(); ++i)
        marks.push_back(menu->getItem(i)->getSubMenu() != nullptr);
    return marks;
}

// Accepts a null menu and a position out of range, such as -1 for no choice, and answers null.
// Callers can thus chain it without checks of their own.
UMenuItem* listsItem(UMenu* menu, int32 position)
{
    return menu && position >= 0 && position < menu->countItems() ? menu->getItem(position) : nullptr;
}

// One edit of value: begin, set with notification, end.
void listsWrite(IValue* value, int32 integer)
{
    // Null is accepted, so the result of held() can be passed on directly.
    if (!value)
        return;
    UValueEditGuard bracket(*value);
    value->setValueNotify(integer, true);
}

// Whether the host port is a MIDI port of the direction (IHostPort::kInput or kOutput).
bool listsIsMidiPort(IHostPort& port, int32 direction)
{
    return port.isKind(IHostPort::kMidiKind) && port.getDirection() == direction;
}

// Whether the registry gives the port the "merged" attribute.
bool listsIsMerged(IHostPortAttributes* attributes, IHostPort* port)
{
    // Without the attributes interface no port counts as merged, and openMidiList then finds all
    // inputs in its second pass.
    return attributes && attributes->hasPortAttribute(port, IHostPortAttributes::kMergedAttribute);
}

} // namespace

// The instrument and direct popups have to be scroll lists: openTreeList and chooseInTree cast
// them to that type without a check.
void ChannelMainView::buildPopups()
{
    m_inputPopup = adoptRef(new ListBoxPopupDouble(this, kListsRowAnchor));
    m_instrumentPopup = adoptRef(new ListBoxPopupScroll(this, kListsRowAnchor));
    m_midiChannelPopup = adoptRef(new ListBoxPopupSingle(this, kListsMidiChannelAnchor));
    m_automationPopup = adoptRef(new ListBoxPopupSingle(this, kListsRowAnchor));
    m_presetPopup = adoptRef(new ListBoxPopupSingle(this, kListsRowAnchor));
    m_highSlopePopup = adoptRef(new ListBoxPopupSingle(this, kListsRowAnchor));
    m_lowSlopePopup = adoptRef(new ListBoxPopupSingle(this, kListsRowAnchor));
    m_directPopup = adoptRef(new ListBoxPopupScroll(this, kListsDirectAnchor));
    m_midiInputPopup = adoptRef(new ListBoxPopupSingle(this, kListsRowAnchor));
    m_midiOutputPopup = adoptRef(new ListBoxPopupSingle(this, kListsDirectAnchor));
}

std::vector<ListBoxPopup*> ChannelMainView::popups() const
{
    // closePopups closes just what is listed here, so a popup added to buildPopups belongs in this
    // list too.
    return { m_inputPopup.get(), m_midiInputPopup.get(), m_instrumentPopup.get(), m_midiChannelPopup.get(),
        m_automationPopup.get(), m_presetPopup.get(), m_highSlopePopup.get(), m_lowSlopePopup.get(),
        m_directPopup.get(), m_midiOutputPopup.get() };
}

// Pairs the popups that list the whole range of a value with that value. popupEvent uses the table
// to route a choice to chooseValueEntry.
std::array<ChannelMainView::ValueList, 4> ChannelMainView::valueLists() const
{
    return { { { m_midiChannelPopup.get(), kMidiChannel }, { m_automationPopup.get(), kAutomationMode },
        { m_highSlopePopup.get(), kHighCutSlope }, { m_lowSlopePopup.get(), kLowCutSlope } } };
}

void ChannelMainView::openPopup(ListBoxPopup& popup, const Rect& rect)
{
    // The rectangle is set before the press that opens the popup.
    popup.setPopupRect(URect(rect));
    popup.buttonPressed();
}

void ChannelMainView::closePopup(ListBoxPopup& popup)
{
    // A closed popup is left alone, so closePopups can run over all of them without a needless
    // redraw.
    if (!popup.isOpen())
        return;
    popup.buttonReleased(true);
    invalidate(Rect());
}

// Each path is a list of positions in its menu and means nothing without it, so menu and path go
// together.
void ChannelMainView::dropMenus()
{
    m_inputMenu = nullptr;
    m_inputMenuPath.clear();
    m_instrumentMenu = nullptr;
    m_instrumentMenuPath.clear();
    m_directMenu = nullptr;
    m_directMenuPath.clear();
    m_filterPresetMenu = nullptr;
    m_midiInputPorts.clear();
    m_midiOutputPorts.clear();
}

void ChannelMainView::closePopups()
{
    for (ListBoxPopup* popup : popups())
        closePopup(*popup);
    // Dropped after closing, so that the menus exist for as long as a list is open on them.
    dropMenus();
}

// Gets the text of every entry by stepping the value itself through its range and asking for its
// text at each number. The steps are silent and the old number is put back before the popup opens.
void ChannelMainView::openValueList(ListBoxPopupSingle& popup, IValue* value, const Rect& rect)
{
    if (!value)
        return;
    const int32 old = value->getValue();
    std::vector<String> texts;
    for (int32 v = value->getMin(); v <= value->getMax(); ++v) {
        value->setValueNotify(v, false);
        texts.emplace_back(valueText(value).c_str());
    }
    value->setValueNotify(old, false);
    popup.setItems(std::move(texts));
    // Row 0 stands for the minimum: with a range from 1 to 16, a value of 4 selects row 3.
    // chooseValueEntry reverses this.
    popup.select(old - value->getMin());
    openPopup(popup, rect);
}

void ChannelMainView::chooseValueEntry(ListBoxPopupSingle& popup, HeldValue which)
{
    IValue* value = held(which);
    const int32 row = popup.chosen();
    // A row outside the range, such as -1 for no choice, writes nothing, but the popup still
    // closes.
    if (value && row >= 0 && row <= value->getMax() - value->getMin())
        listsWrite(value, value->getMin() + row);
    closePopup(popup);
}

// The reference lets callers fill or drop the menu of a tree. Direct leaves the switch for the
// final return, which keeps a return on every path.
IPtr<UMenu>& ChannelMainView::treeMenu(Tree tree)
{
    switch (tree) {
    case Tree::input:
        return m_inputMenu;
    case Tree::instrument:
        return m_instrumentMenu;
    case Tree::direct:
        break;
    }
    return m_directMenu;
}

std::vector<int32>& ChannelMainView::treePath(Tree tree)
{
    switch (tree) {
    case Tree::input:
        return m_inputMenuPath;
    case Tree::instrument:
        return m_instrumentMenuPath;
    case Tree::direct:
        break;
    }
    return m_directMenuPath;
}

// Returned as the common base of the three lists. For instrument and direct the object behind it
// is a scroll list.
ListBoxPopupDouble& ChannelMainView::treePopup(Tree tree) const
{
    switch (tree) {
    case Tree::input:
        return *m_inputPopup;
    case Tree::instrument:
        return *m_instrumentPopup;
    case Tree::direct:
        break;
    }
    return *m_directPopup;
}

// Walks the path down from the root; an empty path gives the root itself. With a path of 2, 0 it
// returns the sub-menu of entry 0 inside the sub-menu of entry 2. A step that does not fit gives
// null, and the rest of the walk keeps it.
UMenu* ChannelMainView::treeLevel(Tree tree)
{
    UMenu* level = treeMenu(tree).get();
    for (int32 position : treePath(tree)) {
        UMenuItem* item = listsItem(level, position);
        level = item ? item->getSubMenu() : nullptr;
    }
    return level;
}

// Resets everything a tree list has gathered, so the next opening starts from a fresh menu.
// Entries of the menu must not be used after this call.
void ChannelMainView::closeTree(Tree tree)
{
    closePopup(treePopup(tree));
    treeMenu(tree) = nullptr;
    treePath(tree).clear();
    if (tree == Tree::input)
        m_inputLeft = -1;
}

// Opens the list on the entry that matches the current value. The menu must have been built, and
// for direct lists m_directIsOutput and m_directRowChosen must be set, because they pick the
// value.
void ChannelMainView::openTreeList(Tree tree, const Rect& rect)
{
    IValue* bound = nullptr;
    if (tree == Tree::input)
        bound = held(kInputRouting);
    else if (tree == Tree::instrument)
        bound = held(kInstrumentType);
    else
        bound = m_directIsOutput ? held(kOutputRouting) : m_directBus[size_t(m_directRowChosen)];
    UMenu* root = treeMenu(tree).get();
    QM_ASSERT(root, "a tree list opens on its menu");
    TArray<int32> found;
    // The result is the chain of positions from the top level to the entry whose tag equals the
    // value.
    const bool known = bound && root->findPathByTag(bound->getValue(), found);
    std::vector<int32> positions(found.begin(), found.end());
    // With no match the list opens at the top level with nothing selected.
    if (!known)
        positions.clear();
    std::vector<int32>& path = treePath(tree);
    path.clear();
    ListBoxPopupDouble& popup = treePopup(tree);
    auto* scroll = tree == Tree::input ? nullptr : static_cast<ListBoxPopupScroll*>(&popup);
    // The levels above the entry's parent go into the path (scroll lists only).
    while (scroll && positions.size() > 2) {
        // The last two positions fill the two columns, and the earlier ones are pushed. For 2, 0,
        // 3, 1 the path becomes 2, 0, the left column selects 3 and the right one 1. The level is
        // read before the path grows, since treeLevel follows the path.
        UMenu* level = treeLevel(tree);
        scroll->pushLevel(level->getItem(positions.front())->getTitle(), positions.front(), listsTexts(level),
            listsMarks(level));
        path.push_back(positions.front());
        positions.erase(positions.begin());
    }
    UMenu* level = treeLevel(tree);
    popup.setFirstColumnItems(listsTexts(level), listsMarks(level));
    // Two positions left: the first is the parent in the left column, the second the current entry
    // in the right one.
    if (positions.size() >= 2) {
        UMenu* sub = level->getItem(positions[0])->getSubMenu();
        if (scroll) {
            scroll->setSecondColumnItems(listsTexts(sub), listsMarks(sub));
            scroll->selectFirst(positions[0]);
            scroll->selectSecond(positions[1]);
        } else {
            popup.setSecondColumnItems(listsTexts(sub));
            popup.firstList()->select(positions[0]);
            popup.secondList()->select(positions[1]);
            // Remembers which left entry the right column belongs to; chooseInTree reads it for
            // the input list.
            m_inputLeft = positions[0];
        }
        popup.setActiveColumn(1);
    } else {
        popup.clearSecondColumn();
        popup.setActiveColumn(0);
        // The entry sits on the top level, or there is none and -1 stands for no row.
        const int32 selected = positions.empty() ? -1 : positions[0];
        if (scroll)
            scroll->selectFirst(selected);
        else
            popup.firstList()->select(selected);
    }
    openPopup(popup, rect);
}

void ChannelMainView::openInputList()
{
    KIV_Channel* shown = channel();
    if (!shown || !held(kInputRouting) || !hostChannel())
        return;
    const int32 kind = shown->kind();
    // Synths, samplers and MIDI channels take their input from a MIDI port and get the port list.
    // Other kinds get the menu of input buses.
    if (kind == KIV_Model::kSynth || kind == KIV_Model::kSamplerChannel || isMidiChannel()) {
        if (midiSource())
            openMidiList(*m_midiInputPopup, m_midiInputPorts, true, kInputRowRect);
        return;
    }
    if (!buildValueMenu(hostChannel(), m_inputMenu, "inputBus", false))
        return;
    // Pruned before the list is filled, so that rows and menu positions agree.
    listsPrune(*m_inputMenu, kListsInputDepth);
    openTreeList(Tree::input, kInputRowRect);
}

void ChannelMainView::openInstrumentList()
{
    if (!hostChannel() || !held(kInstrumentType))
        return;
    IMixerObject* slot = nullptr;
    // The search ends at the first child whose identifier contains "Slot" at any place; upper and
    // lower case count.
    for (int32 i = 0; i < hostChannel()->countChildren() && !slot; ++i) {
        IMixerObject* child = hostChannel()->getChild(i);
        const char8* name = child ? child->getIdentifier() : nullptr;
        if (name && std::strstr(name, "Slot"))
            slot = child;
    }
    if (!buildValueMenu(slot, m_instrumentMenu, "effectType", false))
        return;
    listsPrune(*m_instrumentMenu, kListsTreeDepth);
    openTreeList(Tree::instrument, kInstrumentRowRect);
}

void ChannelMainView::openPresetList()
{
    IMixerObject* filter = hostChannel() ? JLU::findChildByName(hostChannel(), "InputFilter") : nullptr;
    IValue* preset = held(kFilterPreset);
    if (!filter || !preset || !buildValueMenu(filter, m_filterPresetMenu, "soundshelfPresetSyncronous", false))
        return;
    // The menu is kept after the popup opens, because choosePreset looks up the tag of the chosen
    // row in it.
    listsFlatten(*m_filterPresetMenu, kListsPresetDepth);
    m_presetPopup->setMenuItems(*m_filterPresetMenu, preset);
    openPopup(*m_presetPopup, kFilterPresetRect);
}

// Serves both kinds of destination: the one output routing of the channel, or row n of its direct
// routings. In the second case n must be a valid index of m_directBus.
void ChannelMainView::openDirectList(int32 n)
{
    IMixerObject* host = hostChannel();
    if (!host)
        return;
    // Remembered together with the row, so that writeTreeChoice writes to the same value the list
    // was opened for.
    m_directIsOutput = held(kOutputRouting) != nullptr;
    bool built = false;
    if (m_directIsOutput) {
        // An output routing has a single row, so the other rows open nothing.
        if (n != 0)
            return;
        if (isMidiChannel()) {
            openMidiList(*m_midiOutputPopup, m_midiOutputPorts, false, kDestinationRect);
            return;
        }
        m_directRowChosen = 0;
        built = buildValueMenu(host, m_directMenu, "outputBus", false);
    } else {
        m_directRowChosen = n;
        built = buildValueMenu(JLU::findChildByName(host, "DirectRouting"), m_directMenu, "outputBus", false);
    }
    if (!built)
        return;
    listsFlatten(*m_directMenu, kListsTreeDepth);
    openTreeList(Tree::direct, destinationRect(kDestinationRect, m_directRowChosen));
}

// The object that carries the MIDI input connection: the channel itself for a MIDI channel, its
// "MidiChannel" child for a synth or sampler, null for the rest.
IMixerObject* ChannelMainView::midiSource() const
{
    IMixerObject* host = hostChannel();
    if (!host || !channel())
        return nullptr;
    if (isMidiChannel())
        return host;
    const int32 kind = channel()->kind();
    if (kind == KIV_Model::kSynth || kind == KIV_Model::kSamplerChannel)
        return JLU::findChildByName(host, "MidiChannel");
    return nullptr;
}

void ChannelMainView::openMidiList(
    ListBoxPopupSingle& popup, std::vector<IPtr<IHostPort>>& ports, bool input, const Rect& rect)
{
    // Row 0 is the unconnected entry and has a null port. From here on ports and texts grow
    // together, so a row number is also the index of its port.
    ports.assign(1, nullptr);
    std::vector<String> texts { String(m_translation ? m_translation->translate(kListsNotConnected) : kListsNotConnected) };
    OPtr<IHostPortNames> names = adoptRef(m_portRegistry ? queryInterfaceOf<IHostPortNames>(m_portRegistry.get()) : nullptr);
    OPtr<IHostPortAttributes> attributes
        = adoptRef(m_portRegistry ? queryInterfaceOf<IHostPortAttributes>(m_portRegistry.get()) : nullptr);
    const int32 direction = input ? IHostPort::kInput : IHostPort::kOutput;
    // Inputs: the merged ones first, then the others; outputs in the registry's order.
    for (const bool merged : { true, false }) {
        // Inputs take two passes over the registry, first for merged ports and then for the
        // others. Outputs ignore the merged state, and the break below ends them after one pass,
        // which would otherwise list them twice.
        for (int32 i = 0; m_portRegistry && i < m_portRegistry->countPorts(); ++i) {
            IHostPort* port = m_portRegistry->getPort(i);
            if (!port || !listsIsMidiPort(*port, direction) || (input && listsIsMerged(attributes.get(), port) != merged))
                continue;
            ports.emplace_back(port);
            texts.emplace_back(names ? names->getPortName(port) : u"");
        }
        if (!input)
            break;
    }
    OPtr<IHostMidiPortConnection> connection
        = adoptRef(queryInterfaceOf<IHostMidiPortConnection>(input ? midiSource() : hostChannel()));
    popup.setItems(std::move(texts));
    if (input) {
        int32 selected = 0;
        // Starts at 1 to skip the null port and stops at the first connected one. If none is
        // connected, row 0 stays selected.
        for (size_t i = 1; connection && i < ports.size() && selected == 0; ++i) {
            if (connection->isPortConnected(ports[i].get()))
                selected = int32(i);
        }
        popup.select(selected);
    } else if (IHostPort* current = connection ? connection->getOutputPort() : nullptr) {
        // The search also leaves out the null port. A port that is not in the list selects row 0.
        const auto found = std::find(ports.begin() + 1, ports.end(), current);
        popup.select(found == ports.end() ? 0 : int32(found - ports.begin()));
    }
    openPopup(popup, rect);
}

void ChannelMainView::chooseMidiPort(bool input)
{
    ListBoxPopupSingle& popup = input ? *m_midiInputPopup : *m_midiOutputPopup;
    std::vector<IPtr<IHostPort>>& ports = input ? m_midiInputPorts : m_midiOutputPorts;
    const int32 row = popup.chosen();
    // Row 0 does not connect a port but writes 0 to the routing value. A row of -1 does neither
    // and just closes the list.
    if (row == 0) {
        listsWrite(held(input ? kInputRouting : kOutputRouting), 0);
    } else if (row > 0 && row < int32(ports.size())) {
        OPtr<IHostMidiPortConnection> connection
            = adoptRef(queryInterfaceOf<IHostMidiPortConnection>(input ? midiSource() : hostChannel()));
        if (connection)
            connection->connectPort(ports[size_t(row)].get());
    }
    closePopup(popup);
    // The held ports are released only after the connection has been made with one of them.
    ports.clear();
}

// Takes the tag and not the menu entry, because closeTree at the end drops the menu the entry
// lives in.
void ChannelMainView::writeTreeChoice(Tree tree, int32 tag)
{
    if (tree == Tree::input) {
        listsWrite(held(kInputRouting), tag);
    } else if (tree == Tree::direct) {
        listsWrite(m_directIsOutput ? held(kOutputRouting) : m_directBus[size_t(m_directRowChosen)], tag);
    } else {
        // The host does not ask to discard the replaced instrument.
        IValue* ask = mixerObject() ? mixerObject()->findValue("askDiscardPlugin") : nullptr;
        // The question is switched off only if it was on, and switched on again after the write. A
        // setting that was already 0 is therefore left at 0.
        const bool asking = ask && ask->getValue() == 1;
        if (asking)
            ask->setValueNotify(0, true);
        listsWrite(held(kInstrumentType), tag);
        if (asking)
            ask->setValueNotify(1, true);
    }
    closeTree(tree);
}

// Handles one choice in a tree list. A choice may go up a level, open a sub-menu, or hit an entry
// without one, which is written and closes the list.
void ChannelMainView::chooseInTree(Tree tree)
{
    ListBoxPopupDouble& popup = treePopup(tree);
    auto* scroll = tree == Tree::input ? nullptr : static_cast<ListBoxPopupScroll*>(&popup);
    std::vector<int32>& path = treePath(tree);
    if (scroll && scroll->parentRequested()) {
        // The path loses a position as the popup goes up a level, so treeLevel and the visible
        // columns stay in step.
        if (!path.empty())
            path.pop_back();
        scroll->ascend();
        return;
    }
    UMenu* level = treeLevel(tree);
    if (popup.activeColumn() == 0) {
        UMenuItem* entry = listsItem(level, popup.firstChosen());
        // No valid row means the list was left without a choice; it closes and nothing is written.
        if (!entry) {
            closeTree(tree);
            return;
        }
        UMenu* sub = entry->getSubMenu();
        if (!sub) {
            writeTreeChoice(tree, entry->getTag());
            return;
        }
        // The sub-menu goes into the right column, and the popup stays open for a choice there.
        if (scroll) {
            scroll->setSecondColumnItems(listsTexts(sub), listsMarks(sub));
        } else {
            popup.setSecondColumnItems(listsTexts(sub));
            m_inputLeft = popup.firstChosen();
        }
        popup.setActiveColumn(1);
        return;
    }
    // The scroll lists report their left row themselves; for the input list the position stored on
    // opening the right column is used.
    const int32 left = scroll ? popup.firstChosen() : m_inputLeft;
    UMenuItem* parent = listsItem(level, left);
    UMenuItem* entry = listsItem(parent ? parent->getSubMenu() : nullptr, popup.secondChosen());
    if (!entry) {
        closeTree(tree);
        return;
    }
    UMenu* sub = entry->getSubMenu();
    if (!sub) {
        writeTreeChoice(tree, entry->getTag());
        return;
    }
    // The input list has just its two columns and keeps no path, so a deeper sub-menu cannot be
    // entered.
    if (!scroll)
        return;
    // From now on treeLevel gives the sub-menu of the former left entry. If the path was empty and
    // left is 2, it becomes 2, and the left column stands for that sub-menu.
    path.push_back(left);
    scroll->descend(entry->getTitle(), listsTexts(sub), listsMarks(sub));
}

void ChannelMainView::choosePreset()
{
    UMenuItem* item = listsItem(m_filterPresetMenu.get(), m_presetPopup->chosen());
    IMixerObject* filter = hostChannel() ? JLU::findChildByName(hostChannel(), "InputFilter") : nullptr;
    // Without a chosen item or a filter nothing is set, yet the popup closes and the menu is
    // dropped all the same.
    if (item && filter)
        setSoundshelfPresetSync(filter, item->getTag());
    closePopup(*m_presetPopup);
    m_filterPresetMenu = nullptr;
}

void ChannelMainView::popupEvent(UView* popup)
{
    // Popups are told apart by address. The value lists share one handler and are tried first; a
    // view that is none of the page's popups is ignored.
    for (const ValueList& list : valueLists()) {
        if (popup == list.popup) {
            chooseValueEntry(*list.popup, list.value);
            return;
        }
    }
    if (popup == m_presetPopup.get())
        choosePreset();
    else if (popup == m_inputPopup.get())
        chooseInTree(Tree::input);
    else if (popup == m_instrumentPopup.get())
        chooseInTree(Tree::instrument);
    else if (popup == m_directPopup.get())
        chooseInTree(Tree::direct);
    else if (popup == m_midiInputPopup.get())
        chooseMidiPort(true);
    else if (popup == m_midiOutputPopup.get())
        chooseMidiPort(false);
}

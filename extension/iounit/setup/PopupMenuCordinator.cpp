/*
 * Collects menu items in a flat list and later turns that list into host-made entries grouped in
 * sub-menus. The two fill methods read the channels or the registry and append to m_items;
 * buildMenu then walks the list in order and finds or makes each item's sub-menu through
 * subMenuOf. The item's id becomes the entry's tag, which findItem maps back to the item and its
 * channel. Filling does not empty the list, so clear() has to come before a new fill.
 */
#include "extension/iounit/setup/PopupMenuCordinator.h"

#include "extension/iounit/ChannelPorts.h"
#include "extension/iounit/setup/DirectMonitorBusRegistry.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"
#include "ui/application/menus/IMenuContainer.h"
#include "ui/application/menus/IMenuEntry.h"
#include "ui/controls/menus/IMenuValue.h"

#include <utility>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace RUX_HardwareSetup {

namespace {

constexpr const char16* kMeteringTitle = u"Metering Channel";
constexpr const char16* kSpeakerOutputTitle = u"Monitor";
// Appended at a menu's end.
constexpr int32 kAppend = -1;

// Hands the caller's reference to entry over to menu, which adopts it when it takes the
// entry; a refused entry is released here.
bool adopt(IMenuContainer& menu, OPtr<IMenuEntry> entry)
{
    // take() ends the smart pointer's ownership first, so after a successful addItem the menu's
    // reference is the one left from this call.
    IMenuEntry* given = entry.take();
    if (!given)
        return false;
    if (menu.addItem(given, kAppend) == kResultOk)
        return true;
    given->release();
    return false;
}

} // namespace

void PopupMenuCordinator::addItem(const String& category, const String& name, int32 id, IMenuEntryTarget* target,
    IMixerObject* channel)
{
    Item item;
    item.hasCategory = true;
    item.category = category;
    item.name = name;
    item.id = id;
    item.target = target;
    item.channel = channel;
    m_items.push_back(std::move(item));
}

void PopupMenuCordinator::addSeparator()
{
    Item separator;
    separator.kind = kSeparator;
    m_items.push_back(std::move(separator));
}

const PopupMenuCordinator::Item* PopupMenuCordinator::findItem(int32 id) const
{
    // Gives the first match. Add ids count from 0 while remove ids come from the registry, so the
    // two fills must not share one list or an id could find the wrong item. The pointer lasts
    // until the list is next changed, as the vector may move its items.
    for (const Item& item : m_items) {
        if (item.kind == kItem && item.id == id)
            return &item;
    }
    return nullptr;
}

String PopupMenuCordinator::busTitle(IMixerObject* channel, bool monitorTitle)
{
    // Tested before the monitor title, so a mixer channel keeps the metering title even when
    // monitorTitle is true.
    if (RUX::isMixerChannel(channel))
        return String(kMeteringTitle);
    if (monitorTitle && RUX::isChannelClass(channel, RUX::kSpeakerOutChannel))
        return String(kSpeakerOutputTitle);
    const char16* title = channel ? channel->getTitle() : nullptr;
    return String(title ? title : u"");
}

bool PopupMenuCordinator::hasTitle(IMixerObject* channel)
{
    return channel && channel->getTitle();
}

void PopupMenuCordinator::fillAddMenu(CR_Device& controlRoom, const DirectMonitorBusRegistry& registry,
    IMenuEntryTarget* target)
{
    DirectMonitorBusRegistry::Channels outputs;
    DirectMonitorBusRegistry::Channels monitors;
    if (!DirectMonitorBusRegistry::collectAddableChannels(controlRoom, outputs, monitors))
        return;
    // One counter runs through both loops and advances when an item is added, so skipped channels
    // leave no gaps. With outputs A (registered), B, C (no title) and D and one titled monitor M,
    // the ids are B 0, D 1 and M 2.
    int32 id = 0;
    for (IMixerObject* channel : outputs) {
        if (!registry.contains(channel) && hasTitle(channel))
            addItem(String(kOutputCategory), busTitle(channel, false), id++, target, channel);
    }
    if (monitors.empty())
        return;
    addSeparator();
    for (IMixerObject* channel : monitors) {
        if (hasTitle(channel))
            addItem(String(kStudioCategory), busTitle(channel, true), id++, target, channel);
    }
}

void PopupMenuCordinator::fillRemoveMenu(const DirectMonitorBusRegistry& registry, IMenuEntryTarget* target)
{
    // The ids are the registry's own, not positions in the menu, so leaving out an untitled bus
    // does not shift the others.
    for (const DirectMonitorBusRegistry::Entry& entry : registry.entries()) {
        if (hasTitle(entry.channel))
            addItem(String(entry.monitor ? kMonitorCategory : kOutputCategory), busTitle(entry.channel, entry.monitor),
                entry.id, target, entry.channel);
    }
}

IMenuContainer* PopupMenuCordinator::subMenuOf(IMenuContainer& menu, const String& title) const
{
    for (int32 index = 0; index < menu.countItems(); ++index) {
        IMenuEntry* entry = menu.getItem(index);
        const char16* entryTitle = entry ? entry->getTitle() : nullptr;
        // Plain entries are passed over even when their title matches. The comparison is
        // case-sensitive, so titles that differ in case get separate sub-menus.
        if (!entry || entry->getKind() != IMenuEntry::kSubMenuEntry
            || title.compare(String(entryTitle ? entryTitle : u""), String::kCaseSensitive) != 0)
            continue;
        // Borrowed: the menu holds its sub-menu.
        OPtr<IMenuContainer> sub = adoptRef(queryInterfaceOf<IMenuContainer>(entry));
        return sub.get();
    }
    // The host's object is used through two interfaces: as a container that takes the entries, and
    // as an entry that can be titled and placed in the parent menu.
    OPtr<IMenuContainer> made = lookupHostService<IMenuContainer>(m_hostContext);
    OPtr<IMenuEntry> face = made ? adoptRef(queryInterfaceOf<IMenuEntry>(made.get())) : nullptr;
    if (!face)
        return nullptr;
    face->setTitle(title.text());
    // The raw pointer outlives made because the menu has adopted the same object through face; if
    // the menu refuses it, null is returned instead.
    return adopt(menu, std::move(face)) ? made.get() : nullptr;
}

bool PopupMenuCordinator::appendEntry(IMenuContainer& menu, const Item& item) const
{
    OPtr<IMenuEntry> entry = lookupHostService<IMenuEntry>(m_hostContext);
    if (!entry)
        return false;
    entry->setTitle(item.name.text());
    entry->setTag(item.id);
    if (item.target)
        entry->setTarget(item.target);
    return adopt(menu, std::move(entry));
}

bool PopupMenuCordinator::buildMenu(IValue* menuValue) const
{
    OPtr<IMenuValue> choice = adoptRef(queryInterfaceOf<IMenuValue>(menuValue));
    IMenuContainer* menu = choice ? choice->getMenu() : nullptr;
    // Checked before anything is removed, so without a host context or a menu the existing entries
    // stay as they were.
    if (!m_hostContext || !menu)
        return false;
    menu->removeAll();
    bool appended = true;
    // Items Output/B, Output/D, separator, Studio/M give a sub-menu "Output" with B and D, a
    // separator, and a sub-menu "Studio" with M.
    for (const Item& item : m_items) {
        if (item.kind == kSeparator) {
            appended = menu->addItem(nullptr, kAppend) == kResultOk;
            continue;
        }
        IMenuContainer* sub = subMenuOf(*menu, item.category);
        appended = sub && appendEntry(*sub, item);
    }
    // Comes after the last append, so the value takes its range from the finished menu.
    choice->updateRange();
    return appended;
}

} // namespace RUX_HardwareSetup

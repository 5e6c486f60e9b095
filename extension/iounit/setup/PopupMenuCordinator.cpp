#include "extension/iounit/setup/PopupMenuCordinator.h"

#include "extension/iounit/ChannelPorts.h"
#include "extension/iounit/setup/DirectMonitorBusRegistry.h"

#include "base/modules/trackmixer/IMixerObject.h"
#include "ui/application/menus/IMenuEntry.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/controls/menus/UMenuValue.h"

#include <utility>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace RUX_HardwareSetup {

namespace {

constexpr const char16* kMeteringTitle = u"Metering Channel";
constexpr const char16* kSpeakerOutputTitle = u"Monitor";

// The sub-menu of the menu titled exactly title, made and appended when there is none.
UMenu& subMenuOf(UMenu& menu, const String& title)
{
    for (int32 index = 0; index < menu.countItems(); ++index) {
        UMenu* sub = menu.getItem(index)->getSubMenu();
        if (sub && sub->getTitle().compare(title, String::kCaseSensitive) == 0)
            return *sub;
    }
    UMenu* made = new UMenu(title.text());
    menu.addItem(made);
    return *made;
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
    for (const Item& item : m_items) {
        if (item.kind == kItem && item.id == id)
            return &item;
    }
    return nullptr;
}

String PopupMenuCordinator::busTitle(IMixerObject* channel, bool monitorTitle)
{
    if (RUX::isMixerChannel(channel))
        return String(kMeteringTitle);
    if (monitorTitle && RUX::isChannelClass(channel, RUX::kSpeakerOutChannel))
        return String(kSpeakerOutputTitle);
    const char16* title = channel ? channel->getTitle() : nullptr;
    return String(title ? title : u"");
}

void PopupMenuCordinator::fillAddMenu(CR_Device& controlRoom, const DirectMonitorBusRegistry& registry,
    IMenuEntryTarget* target)
{
    DirectMonitorBusRegistry::Channels outputs;
    DirectMonitorBusRegistry::Channels monitors;
    if (!DirectMonitorBusRegistry::collectAddableChannels(controlRoom, outputs, monitors))
        return;
    int32 id = 0;
    for (IMixerObject* channel : outputs) {
        const String name = busTitle(channel, false);
        if (!registry.contains(channel) && !name.isEmpty())
            addItem(String(kOutputCategory), name, id++, target, channel);
    }
    if (monitors.empty())
        return;
    addSeparator();
    for (IMixerObject* channel : monitors) {
        const String name = busTitle(channel, true);
        if (!name.isEmpty())
            addItem(String(kStudioCategory), name, id++, target, channel);
    }
}

void PopupMenuCordinator::fillRemoveMenu(const DirectMonitorBusRegistry& registry, IMenuEntryTarget* target)
{
    for (const DirectMonitorBusRegistry::Entry& entry : registry.entries()) {
        const String name = busTitle(entry.channel, entry.monitor);
        if (!name.isEmpty())
            addItem(String(entry.monitor ? kMonitorCategory : kOutputCategory), name, entry.id, target, entry.channel);
    }
}

bool PopupMenuCordinator::buildMenu(IValue* menuValue) const
{
    auto* choice = dynamic_cast<UMenuValue*>(CmObject::fromInterface(menuValue));
    if (!choice)
        return false;
    UMenu* menu = choice->getMenuObject();
    menu->removeAllItems();
    bool appended = true;
    for (const Item& item : m_items) {
        if (item.kind == kSeparator) {
            appended = menu->addSeparator() != nullptr;
            continue;
        }
        UCommandMenuItem* entry = subMenuOf(*menu, item.category).addCommandItem(item.name.text(), item.id, nullptr);
        appended = entry != nullptr;
        if (entry && item.target)
            entry->asEntry()->setTarget(item.target);
    }
    choice->updateRange();
    return appended;
}

} // namespace RUX_HardwareSetup

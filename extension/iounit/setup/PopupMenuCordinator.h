#pragma once

#include "base/core/object/Types.h"
#include "base/core/string/String.h"

#include <vector>

namespace Quillmark {
class IHostServiceDirectory;
class IMenuContainer;
class IMenuEntryTarget;
class IValue;
}

namespace Quillmark::TrackMixer {
class IMixerObject;
}

class CR_Device;

namespace RUX_HardwareSetup {

class DirectMonitorBusRegistry;

// The items behind the direct-monitoring page's add and remove menus: filled when the user
// presses "add_channel" or "remove_channel", turned into the entries of the menu value's
// menu (a sub-menu per category, the item's id as the entry's tag, the target told of the
// choice) and kept until the choice or the next press. The menu value and its entries are
// the host's: the entries are made by the host and reached through their interfaces alone.
// The host context, channels and targets are lent. Main thread only.
class PopupMenuCordinator {
public:
    static constexpr const Quillmark::char16* kOutputCategory = u"Output";
    static constexpr const Quillmark::char16* kStudioCategory = u"Studio";
    static constexpr const Quillmark::char16* kMonitorCategory = u"Monitor";

    enum Kind : Quillmark::int32 { kItem = 0,
        kSeparator = 1 };
    struct Item {
        Quillmark::int32 kind = kItem;
        bool hasCategory = false;
        Quillmark::String category;
        Quillmark::String name;
        Quillmark::int32 id = 0;
        Quillmark::IMenuEntryTarget* target = nullptr;
        Quillmark::TrackMixer::IMixerObject* channel = nullptr;
    };

    explicit PopupMenuCordinator(Quillmark::IHostServiceDirectory* hostContext)
        : m_hostContext(hostContext)
    {
    }

    void addItem(const Quillmark::String& category, const Quillmark::String& name, Quillmark::int32 id,
        Quillmark::IMenuEntryTarget* target, Quillmark::TrackMixer::IMixerObject* channel);
    void addSeparator();
    void clear() { m_items.clear(); }
    const std::vector<Item>& items() const { return m_items; }
    // The item of the id, or null; separators have none.
    const Item* findItem(Quillmark::int32 id) const;

    // The channels that may be added: "Output" items for the output channels not yet
    // registered, numbered from 0, then, when there are monitors, a separator and "Studio"
    // items numbered on. Channels without a title are left out.
    void fillAddMenu(CR_Device& controlRoom, const DirectMonitorBusRegistry& registry,
        Quillmark::IMenuEntryTarget* target);
    // An item per registered bus with a title, under "Output" or "Monitor", with the bus id.
    void fillRemoveMenu(const DirectMonitorBusRegistry& registry, Quillmark::IMenuEntryTarget* target);
    // The menu value's menu emptied and filled from the items with entries the host makes;
    // false without a host context or a menu, or when the last entry could not be added.
    bool buildMenu(Quillmark::IValue* menuValue) const;

    // A bus's title in the menus and the matrix: "Metering Channel" for the mixer, "Monitor"
    // for a speaker output (monitorTitle), else the channel's display name; empty for a
    // channel without one.
    static Quillmark::String busTitle(Quillmark::TrackMixer::IMixerObject* channel, bool monitorTitle);
    // Whether the channel has a display name (which may be empty): the menus and the matrix
    // list only such channels.
    static bool hasTitle(Quillmark::TrackMixer::IMixerObject* channel);

private:
    // The sub-menu of menu titled exactly title, made and appended when there is none; null
    // when the host makes none.
    Quillmark::IMenuContainer* subMenuOf(Quillmark::IMenuContainer& menu, const Quillmark::String& title) const;
    // Appends a new entry of the host's for item; false when it could not.
    bool appendEntry(Quillmark::IMenuContainer& menu, const Item& item) const;

    Quillmark::IHostServiceDirectory* m_hostContext;
    std::vector<Item> m_items;
};

} // namespace RUX_HardwareSetup

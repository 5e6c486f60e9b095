/*
 * Adds insert slots to a channel, each with its switches, plug-in browser and preset list. The
 * mixer's and channel's common values and the "Inserts" part are made only when missing, so a
 * further call appends slots to the same part. A listener on each slot carries a choice in the
 * preset list over to "preset".
 */
#include "host/mixer/sections/HostChannelInserts.h"

#include "host/parameters/HostChoiceValue.h"
#include "host/parameters/HostMixerObject.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <string>

using namespace Quillmark;

namespace hostsim {

namespace {

constexpr const char* kPresetList = "soundshelfPresetSyncronous";
constexpr int32 kMostPlugins = 100;
// Bounds both "preset" and the preset list, so a tag copied from one fits the other.
constexpr int32 kMostPresets = 100;
// Serves as the browser's tag and as the first slot's loaded effect, which keeps the two in step.
constexpr int32 kTapeEcho = 21;
constexpr float kParameterMinimum = 0;
constexpr float kParameterMaximum = 100;
constexpr float kParameterStart = 50;

// Tags start at 1 because a "preset" of 0 means none.
struct InsertPreset {
    const char* title;
    int32 tag;
};
constexpr InsertPreset kInsertPresets[] = { { "Init", 1 }, { "Warm", 2 }, { "Bright", 3 } };

void addSwitch(HostMixerObject& object, const char* name, int32 initial)
{
    object.addValue(name, adoptRef(new UValue)).setValueNotify(initial, false);
}

// The tags have gaps: five entries reach up to 22, so the maximum is set apart from the number of
// entries. The loaded tag is set last, when the list can already name it.
OPtr<HostChoiceValue> pluginBrowser(int32 loaded)
{
    OPtr<HostChoiceValue> effects = adoptRef(new HostChoiceValue);
    effects->setMax(kMostPlugins);
    effects->choices().addEntry("No Effect", 0);
    HostChoiceList& dynamics = effects->choices().addSubList("Dynamics");
    dynamics.addEntry("Soft Squeeze", 11);
    dynamics.addEntry("Hard Squeeze", 12);
    HostChoiceList& delay = effects->choices().addSubList("Delay");
    delay.addEntry("Tape Echo", kTapeEcho);
    delay.addEntry("Ping Pong", 22);
    effects->setTitleAsText(true);
    effects->setValueNotify(loaded, false);
    return effects;
}

} // namespace

void addInsertSlots(HostMixerObject& mixer, HostMixerObject& channel, int count)
{
    if (!mixer.value("askDiscardPlugin"))
        addSwitch(mixer, "askDiscardPlugin", 1);
    if (!channel.value("inserts:bypass"))
        addSwitch(channel, "inserts:bypass", 0);
    HostMixerObject* inserts = channel.part("Inserts");
    if (!inserts)
        inserts = &channel.addObject("Inserts");
    // index restarts at 0 in each call, so the first slot added by every call holds the Tape Echo,
    // even if the channel had slots before.
    for (int index = 0; index < count; ++index) {
        HostMixerObject& slot = inserts->addObject("Slot");
        addSwitch(slot, "on", 1);
        addSwitch(slot, "bypass", 0);
        slot.addValue("effectType", pluginBrowser(index == 0 ? kTapeEcho : 0));
        slot.addValue("preset", adoptRef(new UIntValue(0, kMostPresets)));
        OPtr<HostChoiceValue> presets = adoptRef(new HostChoiceValue);
        presets->setMax(kMostPresets);
        for (const InsertPreset& preset : kInsertPresets)
            presets->choices().addEntry(preset.title, preset.tag);
        slot.addValue(kPresetList, std::move(presets));
        for (const char* name : { "edit", "readEnable", "writeEnable" })
            addSwitch(slot, name, 0);
        if (index == 0) {
            HostMixerObject& parameters = slot.addObject("Plugin", "Tape Echo").addObject("Parameters");
            int32 id = 0;
            // The id is raised before use, so "Time" gets 1 and "Output" gets 12; reordering the
            // names changes their ids.
            for (const char* name : kTapeEchoParameters)
                parameters.addParameter(name, ++id, kParameterMinimum, kParameterMaximum).setFloatValue(kParameterStart, false);
        }
        // Writing a preset of the list loads it.
        slot.setChangeListener([](HostMixerObject& object, const std::string& valueName) {
            // Choosing "Warm" writes 2 to the list, and "preset" then becomes 2. The name test
            // also keeps a change of "preset" from starting another copy.
            if (valueName == kPresetList)
                object.value("preset")->setValueNotify(object.value(kPresetList)->getValue(), true);
        });
    }
}

} // namespace hostsim

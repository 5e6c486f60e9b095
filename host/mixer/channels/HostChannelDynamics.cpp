/*
 * Fills a channel with dynamics modules from one static table. The row index ties everything
 * together: row, effect slot and entry of types with the same index belong to one module, so their
 * orders must agree. For each slot found, addChannelDynamics adds the preset list, builds the
 * module beside the slot and links the two with a change listener. makeDynamicsEffectType reads
 * the same rows, so its tags fit the numbers passed in types.
 */
#include "host/mixer/channels/HostChannelDynamics.h"

#include "host/parameters/HostChoiceValue.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"

#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <initializer_list>
#include <string>
#include <vector>

using namespace Quillmark;

namespace hostsim {

namespace {

constexpr const char* kDynamicsPresetList = "soundshelfPresetSyncronous";
// The two limits reach well past the entries filled in; the longest effect list and the preset
// list both end at tag 3.
constexpr int32 kDynamicsMostTypes = 0x7FFF;
constexpr int32 kDynamicsMostPresets = 100;
constexpr const char* kDynamicsPresets[] = { "Init", "Gentle", "Hard" };
// The gain reductions' normalised value.
constexpr float kDynamicsReduction = 0.2f;

// A module of the strip: its effects and the parameters of all of them (by id; a named one
// has the id 0).
struct DynamicsParameter {
    // Null means that addModule makes the name from the id, so 4201 becomes "p4201".
    const char* name;
    int32 id;
};

struct DynamicsModule {
    const char* module;
    std::vector<const char*> effects;
    std::vector<DynamicsParameter> parameters;
    // Names of values that must also appear among the parameters, in their final form such as
    // "p4250"; addModule skips a name it cannot find.
    std::vector<const char*> reductions;
};

std::vector<DynamicsParameter> byIds(std::initializer_list<int32> ids)
{
    std::vector<DynamicsParameter> parameters;
    for (int32 id : ids)
        parameters.push_back({ nullptr, id });
    return parameters;
}

const std::vector<DynamicsModule>& dynamicsModules()
{
    // Built once on the first call and kept until the program ends, so references to rows stay
    // valid.
    static const std::vector<DynamicsModule> modules = [] {
        std::vector<DynamicsModule> made;
        made.push_back({ "Channel Gate", { "Quietkeeper" },
            byIds({ 4201, 4202, 4203, 4214, 4212, 4213, 4208, 4210, 4107, 4242, 4243 }), {} });
        DynamicsModule compressor { "Channel Compressor", { "Plain Squeeze", "Valve Squeeze", "RetroSqueeze" },
            byIds({ 4107, 4218, 4216, 4224, 4202, 4203, 4215, 4217, 4219, 4208, 4220, 4221, 4222, 4223, 4252, 4250,
                4246, 4244 }),
            { "Comp:GainReduction", "p4250", "p4244" } };
        // These are appended after the numbered ones because byIds makes only nameless entries.
        for (const char* name : { "Comp:Threshold", "Comp:Ratio", "Comp:Attack", "Comp:Release", "Comp:AutoRelease",
                 "Comp:MakeUpGain", "Comp:AutoMakeUp", "Comp:GainReduction" })
            compressor.parameters.push_back({ name, 0 });
        made.push_back(compressor);
        made.push_back({ "Channel EnvShaper", { "TransientForm", "SibilTamer" },
            byIds({ 4210, 4211, 4212, 4213, 4107, 4201, 4202, 4206, 4240, 4241, 4242, 4244, 4207, 4235 }), {} });
        made.push_back({ "Channel Saturator", { "Fluxreel II", "Reel Warmth", "Valve Warmth" },
            byIds({ 4201, 4202, 4203, 4204, 4205, 4206, 4209, 4210, 4211, 4212, 4213 }), {} });
        made.push_back({ "Channel Limiter", { "Hardstop Clamp", "Loudlift", "Plain Clamp" },
            byIds({ 4201, 4203, 4205, 4210, 4211, 4212, 4214, 4241, 4242, 5240, 4266 }), {} });
        return made;
    }();
    return modules;
}

void addDynamicsSwitch(HostMixerObject& object, const char* name, int32 initial)
{
    object.addValue(name, adoptRef(new UValue)).setValueNotify(initial, false);
}

void addModule(HostMixerObject& channel, const DynamicsModule& row)
{
    HostMixerObject& module = channel.addObject(row.module);
    // Counts the parameters to spread their start values: places 0, 1, 2 and 3 give 0, 0.37, 0.74
    // and 0.11. No value repeats within the first 100 places, as 37 and 100 share no factor.
    int32 place = 0;
    for (const DynamicsParameter& parameter : row.parameters) {
        const std::string name = parameter.name ? parameter.name : "p" + std::to_string(parameter.id);
        UValue& value = module.addParameter(name, parameter.id, 0, 1);
        // Each parameter somewhere of its own, so that every knob shows something.
        value.setNormalized(float((place++ * 37) % 100) / 100.0f, false);
    }
    // Must follow the loop above, which gives these values a spread position too: "p4250" at place
    // 15 goes from 0.55 to 0.2.
    for (const char* reduction : row.reductions) {
        if (UValue* value = module.value(reduction))
            value->setNormalized(kDynamicsReduction, false);
    }
    // The slot's change listener writes to this value by name and relies on it being there.
    module.addValue("preset", adoptRef(new UIntValue(0, kDynamicsMostPresets)));
    addDynamicsSwitch(module, "bypass", 0);
}

} // namespace

OPtr<UValue> makeDynamicsEffectType(int index)
{
    OPtr<HostChoiceValue> types = adoptRef(new HostChoiceValue);
    types->setMax(kDynamicsMostTypes);
    types->choices().addEntry("No Effect", 0);
    // Tag 0 is taken by "No Effect", so effects count from 1: for index 1, "Plain Squeeze" is 1
    // and "RetroSqueeze" is 3. The index must be that of a table row.
    int32 tag = 0;
    for (const char* effect : dynamicsModules()[size_t(index)].effects)
        types->choices().addEntry(effect, ++tag);
    return types;
}

void addChannelDynamics(HostMixerObject& mixer, HostMixerObject& channel, const std::array<int, kDynamicsModuleCount>& types)
{
    // The mixer is shared by its channels, so the switch is added by the first call only; addValue
    // would keep a duplicate.
    if (!mixer.value("askDiscardPlugin"))
        addDynamicsSwitch(mixer, "askDiscardPlugin", 1);
    if (!channel.part("Strips"))
        addDynamicsSwitch(channel.addObject("Strips"), "bypass", 0);
    for (int index = 0; index < kDynamicsModuleCount; ++index) {
        HostMixerObject* slot = channel.part(HostMixer::kEffectSlots[index]);
        // A channel without this slot gets no module for it either, and the other indexes keep
        // their pairing.
        if (!slot)
            continue;
        addDynamicsSwitch(*slot, "on", 1);
        OPtr<HostChoiceValue> presets = adoptRef(new HostChoiceValue);
        presets->setMax(kDynamicsMostPresets);
        int32 tag = 0;
        for (const char* preset : kDynamicsPresets)
            presets->choices().addEntry(preset, ++tag);
        slot->addValue(kDynamicsPresetList, std::move(presets));
        const DynamicsModule& row = dynamicsModules()[size_t(index)];
        addModule(channel, row);
        // The listener keeps its own copy of the name but only a reference to the channel, which
        // must be alive whenever the slot's values change. Choosing "Gentle", tag 2, in the list
        // writes 2 to the module's "preset"; changes of other slot values do nothing.
        const std::string module = row.module;
        // Writing a preset of the list loads it into the module.
        slot->setChangeListener([&channel, module](HostMixerObject& object, const std::string& valueName) {
            HostMixerObject* effect = channel.part(module);
            if (valueName == kDynamicsPresetList && effect)
                effect->value("preset")->setValueNotify(object.value(kDynamicsPresetList)->getValue(), true);
        });
        // The slot may lack this value or hold another kind. Only a choice value gets the title
        // setting, while any value found takes its number from types, where 0 means "No Effect" in
        // the lists made above.
        UValue* effectType = slot->value(HostMixer::kEffectType);
        if (auto* choice = dynamic_cast<HostChoiceValue*>(effectType))
            choice->setTitleAsText(true);
        if (effectType)
            effectType->setValueNotify(types[size_t(index)], false);
    }
}

} // namespace hostsim

#pragma once

// The channel strip of a test host as the dynamics strip page reads it: a channel with a
// "Strips" list of the five modules' slots in an order of the test's, each slot with "on"
// and an effect type of the module's effects (EffectTypeValue), and each module answering
// every parameter asked of it. Main thread only.
#include "extension/panel/pages/channel/ChannelDynamicsStripModules.h"
#include "extension/panel/tests/EffectTypeValue.h"
#include "extension/tests/support/ChannelStrip.h"
#include "extension/tests/support/Mixer.h"
#include "extension/tests/support/MixerObject.h"

#include "base/runtime/valueobjects/UIntValue.h"

#include <array>
#include <set>
#include <string>
#include <vector>

namespace PanelTest {

// A slot of the strip's slot list under the name its module's part looks for.
class StripSlot final : public ExtensionTest::MixerObject {
public:
    using ExtensionTest::MixerObject::MixerObject;
    const Quillmark::char8* getIdentifier() override { return "Slot"; }
};

// The module of an effect: it answers every parameter asked of it, by name or by id (an
// integer of 0 to 100 made at its first call, at a place that the id spreads), except those
// refused. made lists them for the host's farewell.
class EffectModule final : public ExtensionTest::MixerObject {
public:
    using ExtensionTest::MixerObject::MixerObject;
    Quillmark::IValue* findValue(const Quillmark::char8* name) override
    {
        if (Quillmark::IValue* known = MixerObject::findValue(name))
            return known;
        if (refused.count(name))
            return nullptr;
        Quillmark::IValue* value = &addInt(name, 0, 100, Quillmark::int32(made.size() * 37 % 101));
        made.push_back(value);
        return value;
    }
    Quillmark::IValue* findValueById(Quillmark::int32 id) override { return findValue(("p" + std::to_string(id)).c_str()); }
    std::set<std::string> refused;
    std::vector<Quillmark::IValue*> made;
};

inline constexpr const Quillmark::char8* kSlotNames[ChannelDynamicsStripModules::kStripCount] = { "Channel Gate Slot", "Channel Compressor Slot",
    "Channel EnvShaper Slot", "Channel Saturator Slot", "Channel Limiter Slot" };
inline constexpr const Quillmark::char8* kModuleNames[ChannelDynamicsStripModules::kStripCount] = { "Channel Gate", "Channel Compressor",
    "Channel EnvShaper", "Channel Saturator", "Channel Limiter" };

// A channel strip of the test host: the five slots with their effect types and modules.
struct HostStrip {
    ExtensionTest::MixerObject* channel = nullptr;
    std::array<ExtensionTest::MixerObject*, ChannelDynamicsStripModules::kStripCount> slots {};
    std::array<EffectTypeValue*, ChannelDynamicsStripModules::kStripCount> types {};
    std::array<EffectModule*, ChannelDynamicsStripModules::kStripCount> modules {};
};

inline std::u16string utf16Of(const char* text)
{
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

// A channel of mixer named title whose strip lists the modules in order (by identifier) and
// whose module m holds effect type types[m]; the effect types watch askDiscard.
inline HostStrip addStripChannel(ExtensionTest::Mixer& mixer, Quillmark::IValue* askDiscard, std::u16string title,
    std::vector<Quillmark::int32> order, std::array<Quillmark::int32, ChannelDynamicsStripModules::kStripCount> types,
    bool selected, const std::string& kind)
{
    HostStrip strip;
    strip.channel = mixer.addChild(kind, kind);
    strip.channel->setTitle(std::move(title));
    strip.channel->addInt("name", 0, 100, 0);
    strip.channel->addInt("selected", 0, 1, selected ? 1 : 0);
    strip.channel->addInt("volume", 0, 100, 50);
    strip.channel->addInt("editSetting", 0, 1, 0);
    strip.channel->addFacet(static_cast<Quillmark::TrackMixer::IChannelStrip*>(
        Quillmark::adoptRef(new ExtensionTest::ChannelStrip(*strip.channel)).get()));
    ExtensionTest::MixerObject* list = strip.channel->addChild("Strips", "Strips");
    list->addInt("bypass", 0, 1, 0);
    for (Quillmark::int32 m : order) {
        ExtensionTest::MixerObject* slot = list->adoptChild(Quillmark::adoptRef(new StripSlot(kSlotNames[m], "Slot")));
        slot->addInt("on", 0, 1, 1);
        EffectTypeValue* type
            = &slot->keep("effectType", Quillmark::adoptRef(new EffectTypeValue(types[size_t(m)], askDiscard)));
        type->choices().add(u"No Effect", 0);
        Quillmark::int32 tag = 0;
        for (const ChannelDynamicsStripModules::Effect& effect : ChannelDynamicsStripModules::module(m)->effects)
            type->choices().add(utf16Of(effect.name), ++tag);
        strip.slots[size_t(m)] = slot;
        strip.types[size_t(m)] = type;
        strip.modules[size_t(m)] = static_cast<EffectModule*>(
            strip.channel->adoptChild(Quillmark::adoptRef(new EffectModule(kModuleNames[m], kModuleNames[m]))));
    }
    return strip;
}

} // namespace PanelTest

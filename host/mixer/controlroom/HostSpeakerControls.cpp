#include "host/mixer/controlroom/HostSpeakerControls.h"

#include "host/parameters/HostMixerObject.h"

#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValue.h"

using namespace Quillmark;

namespace hostsim {

namespace {

constexpr const char* kSpeakers[] = { "front:left", "front:center", "front:right", "rear:left", "rear:center",
    "rear:right", "side:left", "side:right", "top:side:left", "top:side:right", "front:midleft", "front:midright",
    "subbass" };
constexpr const char* kSoloGroups[] = { "speakersolo:solo:LR", "speakersolo:solo:front", "speakersolo:solo:rear",
    "speakersolo:solo-to-center", "speakersolo:rear-to-front" };
constexpr const char* kPresetNames[] = { "Direct", "Stereo", "Mono", "Wide" };

void addText(HostMixerObject& object, const std::string& name, const std::string& text)
{
    String wide;
    wide.assignUtf8(text.c_str());
    wide.toWideString(kCodePageUtf8);
    object.addValue(name, adoptRef(new UStringValue(wide.wideText())));
}

} // namespace

void HostSpeakerControls::add(HostMixerObject& controlRoom, const std::string& arrangement)
{
    addText(controlRoom, "controlRoomArrangement", arrangement);
    for (const char* speaker : kSpeakers)
        controlRoom.addValue(std::string("speakersolo:speaker:") + speaker, adoptRef(new UValue));
    for (const char* group : kSoloGroups)
        controlRoom.addValue(group, adoptRef(new UValue));
    for (size_t n = 0; n < std::size(kPresetNames); ++n)
        addText(controlRoom, "blendshiftor:presetName" + std::to_string(n + 1), kPresetNames[n]);
}

} // namespace hostsim

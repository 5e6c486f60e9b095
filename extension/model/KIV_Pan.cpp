/*
 * Chooses which host values a panner offers, by the kind of panner found. rebind clears the old
 * values, binds "pannerType", derives m_kind from the object's title and moves to the "Panner"
 * child; bindKind then adds that kind's values by name or by id. The tables below are the lists
 * for the kinds.
 */
#include "extension/model/KIV_Pan.h"

#include "extension/model/MixerChildLookup.h"

#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace {

constexpr const char8* kBypass = "bypass";
constexpr const char8* kPreset = "preset";
// Values of "pannerType" for which rebind, when checking, binds nothing further and sets kind 0.
constexpr int32 kNoPannerTypes[] = { 6, 7 };

constexpr const char8* kPlainPlacerNames[] = { "panX", "panX2", "stereoPanType", kBypass, kPreset };
constexpr int32 kBlendShiftIds[] = { 4204, 4205, 4206, 4245, 4248, 4201 };
constexpr const char8* kSurroundNames[] = { "surroundLevel", "centerLevel", "lfeGain", "lowPassFilter", "globalLevel",
    "sideLevel", "topLevel", "out:speaker:front:left", "out:speaker:front:right", "out:speaker:front:center",
    "out:speaker:rear:left", "out:speaker:rear:right", "out:speaker:front:midleft", "out:speaker:front:midright",
    "out:speaker:rear:center", "out:speaker:side:left", "out:speaker:side:right", "out:speaker:rear:midleft",
    "out:speaker:rear:midright", "out:speaker:subbass", "out:speaker:top:side:left", "out:speaker:top:side:right",
    "speaker:front:left", "speaker:front:right", "speaker:front:center", "speaker:rear:left", "speaker:rear:right",
    "speaker:front:midleft", "speaker:front:midright", "speaker:rear:center", "speaker:side:left",
    "speaker:side:right", "speaker:rear:midleft", "speaker:rear:midright", "speaker:subbass",
    "speaker:top:side:left", "speaker:top:side:right", "out:solo:front", "out:solo:rear", "out:solo:lfe",
    "out:solo:SlSr", "out:solo:top", "solo:front", "solo:rear", "solo:lfe", "solo:SlSr", "solo:top", "solo-to-center",
    "rear-to-front", kBypass, kPreset };
// Runs parallel to kSurroundNames up to "rear-to-front", with 0 where a name such as "sideLevel"
// has no id here. Index 7 is "out:speaker:front:left" in one and 4218 in the other, so change both
// together. "bypass" and "preset" follow from kClosingNames.
constexpr int32 kSurroundIds[] = { 4330, 4329, 4212, 4334, 4335, 0, 0, 4218, 4219, 4220, 4221, 4222, 4223, 4224, 4225,
    4226, 4227, 4228, 4229, 4230, 0, 0, 4231, 4232, 4233, 4234, 4235, 4236, 4237, 4238, 4239, 4240, 4241, 4242, 4243,
    0, 0, 4471, 4473, 4474, 0, 0, 4467, 4469, 4470, 0, 0, 4332, 4333 };
constexpr int32 kRoundPlacerIds[] = { 4201, 4202, 4207, 4212, 4208, 4209, 4210, 4211 };
constexpr const char8* kObjectNames[] = { "PanPosCenterX", "PanPosCenterY", "PanPosCenterZ", "PanLfeGain",
    "PanRotation", "SignalTiltY", "SignalTiltX", "PanOrbit", "PanCounterShot", "PanRadius", "PanScaleX", "PanScaleY",
    "centerDistribution", "frontDivergence", "rearDivergence", "frontRearDivergence", "bottomTopDivergence",
    "ElevationOn", "ElevationMode", "ObjectMode", "ObjectSize", "ObjectSpeakerSnap", "ZoneMode" };
// Matches kObjectNames entry for entry: index 3 is "PanLfeGain" there and 4212 here.
constexpr int32 kObjectIds[] = { 4201, 4202, 4203, 4212, 4403, 4305, 4306, 4458, 4459, 4461, 4401, 4402, 4207, 4208,
    4209, 4210, 4304, 4311, 4312, 4314, 4315, 4316, 4317 };
constexpr int32 kObjectDistanceId = 4318;
constexpr int32 kOmnimixIds[] = { 4531, 4530, 4201, 4202, 4403, 4402, 4401 };
constexpr const char8* kClosingNames[] = { kBypass, kPreset };

// Takes the array by reference so that the length is deduced; a plain pointer would not compile.
template<class Item, std::size_t count>
constexpr int32 countOf(const Item (&)[count])
{
    return int32(count);
}

bool hasValue(IMixerObject& object, const char8* name)
{
    return object.findValue(name) != nullptr;
}

} // namespace

KIV_Pan::KIV_Pan(IMixerObject* object, FUnknown* hostContext, bool checkType)
    : KIV_SubDevice(object, hostContext, "Panner")
    , m_checkType(checkType)
{
    // Runs once m_checkType is set, since rebind reads it.
    rebind();
}

void KIV_Pan::rebind()
{
    // Cleared before the object is tested, so that without an object no old values remain.
    removeAllValues();
    if (!currentObject())
        return;
    // Bound ahead of the early returns, so it is there for a type without panner and for an
    // unknown title too.
    addValueByName("pannerType");
    if (m_checkType) {
        IValue* type = currentObject()->findValue("pannerType");
        // A missing value counts as 0, which is not in kNoPannerTypes, so the title decides.
        const int32 number = type ? type->getValue() : 0;
        for (int32 none : kNoPannerTypes) {
            if (number == none) {
                m_kind = 0;
                return;
            }
        }
    }
    const char16* title = currentObject()->getTitle();
    for (size_t index = 0; index < kTitles.size(); ++index) {
        if (JLU::textEquals(title, kTitles[index])) {
            m_kind = kKindsOfTitles[index];
            // The kind comes from the title of the object held before this step; bindKind fetches
            // the current object again after it.
            selectChild("Panner", 0);
            bindKind();
            return;
        }
    }
}

// A case that ends in break also gets "bypass" and "preset" at the end. Cases 1 and 3 return after
// adding names because those lists already hold both.
void KIV_Pan::bindKind()
{
    IMixerObject& object = *currentObject();
    switch (m_kind) {
    case 1:
        addValuesByName(kPlainPlacerNames, countOf(kPlainPlacerNames));
        return;
    case 2:
        addValuesById(kBlendShiftIds, countOf(kBlendShiftIds));
        break;
    case 3:
        // One name stands for the whole set: if it is found, all values are bound by name,
        // otherwise by id.
        if (hasValue(object, "out:speaker:front:left")) {
            addValuesByName(kSurroundNames, countOf(kSurroundNames));
            return;
        }
        addValuesById(kSurroundIds, countOf(kSurroundIds));
        break;
    case 4:
        addValuesById(kRoundPlacerIds, countOf(kRoundPlacerIds));
        break;
    case 5:
    case 7:
        if (!hasValue(object, "PanPosCenterZ")) {
            addValuesById(kObjectIds, countOf(kObjectIds));
            break;
        }
        addValuesByName(kObjectNames, countOf(kObjectNames));
        // Only this entry is probed separately, with its id as the fallback.
        if (hasValue(object, "DistanceScale"))
            addValueByName("DistanceScale");
        else
            addValueById(kObjectDistanceId);
        break;
    case 6:
        addValuesById(kOmnimixIds, countOf(kOmnimixIds));
        break;
    // A kind without a list gets nothing, not even the closing names.
    default:
        return;
    }
    addValuesByName(kClosingNames, countOf(kClosingNames));
}

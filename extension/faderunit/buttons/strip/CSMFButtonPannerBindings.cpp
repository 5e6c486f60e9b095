// The multi-function button's bindings of a channel's surround panner (knob function 3):
// elevation, object snap, speaker solos and the mix options, by panner kind and position.

#include "extension/faderunit/buttons/strip/CSMFButton.h"

#include "extension/faderunit/core/StripMap.h"
#include "extension/model/MixerChildLookup.h"

#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"

#include <array>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace JLU {

namespace {

constexpr int32 kPannerHalf = 8;
constexpr int32 kNoPannerFunction = -1;

enum PannerFamily : int32 { kElevationPanners,
    kBlendPanner,
    kUnknownPanner };

// The title alone decides. A missing panner counts as unknown, just like one with another title,
// and so gets no function; callers can pass null.
PannerFamily pannerFamily(IMixerObject* panner)
{
    if (!panner)
        return kUnknownPanner;
    const char16* title = panner->getTitle();
    if (textEquals(title, "RoundPlacer V5") || textEquals(title, "PLX MultiPanner"))
        return kElevationPanners;
    if (textEquals(title, "BlendShift V6"))
        return kBlendPanner;
    return kUnknownPanner;
}

// Panner functions by position index (left, right column) of each family.
constexpr std::array<std::array<int32, 2>, 16> kElevationPositions { { { -1, -1 }, { -1, -1 }, { -1, 0 }, { -1, -1 }, { -1, -1 }, { -1, -1 }, { -1, 1 }, { -1, -1 }, { -1, -1 },
    { -1, -1 }, { -1, -1 }, { -1, 2 }, { 3, 4 }, { 5, 6 }, { 7, 8 }, { 9, 10 } } };
constexpr std::array<std::array<int32, 2>, 8> kBlendPositions { { { 11, 13 }, { 12, 14 }, { 15, -1 }, { 23, 24 }, { 25, -1 }, { 17, 19 }, { 18, 20 }, { 21, -1 } } };
// The blend panner on the strip channels, by 4 x page + 2 x lower row + right column.
constexpr std::array<int32, 15> kBlendStripCodes { 11, 13, 12, 14, 15, -1, 23, 24, 25, -1, 17, 19, 18, 20, 21 };

// A value of the panner switched as it stands: name, tag (0 none) and display code.
struct PannerSwitch {
    int32 f;
    const char8* name;
    int32 tag;
    int32 code;
};
constexpr PannerSwitch kPannerSwitches[] = {
    { 0, "ElevationOn", 4311, 39 },
    { 11, "solo:front", 4467, 17 },
    { 12, "solo:rear", 4469, 18 },
    { 13, "solo:lfe", 4243, 19 },
    { 14, "solo:SlSr", 0, 41 },
    { 15, "solo:top", 0, 42 },
    { 17, "out:solo:front", 4471, 17 },
    { 18, "out:solo:rear", 4473, 18 },
    { 19, "out:solo:lfe", 4230, 19 },
    { 20, "out:solo:SlSr", 0, 41 },
    { 21, "out:solo:top", 0, 42 },
    { 23, "solo-to-center", 4332, 21 },
    { 24, "rear-to-front", 4333, 20 },
    { 25, "lowPassFilter", 4334, 24 },
};

constexpr int32 kCounterShot = 1;
constexpr int32 kObjectSnap = 2;
constexpr int32 kFirstElevationFunction = 3;
constexpr int32 kLastElevationFunction = 10;
constexpr int32 kSoloCancel = 16;
constexpr int32 kOutSoloCancel = 22;

// The tag is tried only when the name finds nothing. Tag 0 means there is no second way, and the
// result is then null.
IValue* pannerValue(IMixerObject* panner, const char8* name, int32 tag)
{
    IValue* value = panner->findValue(name);
    return value || tag == 0 ? value : panner->findValueById(tag);
}

} // namespace

// Positions outside the family's table give -1, as do its empty cells. Position 12 gives 3 on the
// left and 4 on the right for the elevation family, but nothing for the blend family, whose table
// ends at 7.
int32 CSMFButton::pannerFunction(IMixerObject* panner, int32 position, bool rightColumn)
{
    const size_t column = rightColumn ? 1 : 0;
    switch (pannerFamily(panner)) {
    case kElevationPanners:
        return position >= 0 && position < int32(kElevationPositions.size())
            ? kElevationPositions[size_t(position)][column]
            : kNoPannerFunction;
    case kBlendPanner:
        return position >= 0 && position < int32(kBlendPositions.size()) ? kBlendPositions[size_t(position)][column]
                                                                         : kNoPannerFunction;
    case kUnknownPanner:
        break;
    }
    return kNoPannerFunction;
}

int32 CSMFButton::bindPanner()
{
    IMixerObject* channel = layoutChannel();
    IMixerObject* panner = findPannerChild(channel);
    // Watched before a function is chosen, so that a change of panner type can bind the button
    // anew even if the present type offers it nothing.
    if (panner)
        watchForRebind(panner->findValue("pannerType"));
    const int32 lowerRow = isLowerRow() ? 1 : 0;
    int32 f = kNoPannerFunction;
    switch (layout()) {
    case kTwoChannels:
        // The lower row continues 8 positions on: place 3 there is position 11, whose right column
        // is object snap. The blend family has no such positions, so its lower row stays empty on
        // the focus layouts.
        f = pannerFunction(panner, indexInHalf() + kPannerHalf * lowerRow, isRightColumn());
        break;
    case kOneChannel:
        if (m_stripIndex < kPannerHalf)
            return 1;
        f = pannerFunction(panner, m_stripIndex - kPannerHalf + kPannerHalf * lowerRow, isRightColumn());
        break;
    case kStripChannels:
        if (pannerFamily(panner) == kElevationPanners) {
            // Each page takes two positions, the upper row first: page 6 covers 12 and 13, which
            // hold the elevation functions 3 to 6.
            f = pannerFunction(panner, 2 * page() + lowerRow, isRightColumn());
        } else if (pannerFamily(panner) == kBlendPanner) {
            // Page 1, lower row, right column gives 4 + 2 + 1 = 7 and so function 24. The last
            // button of page 3 reaches 15, one past the table, hence the range check.
            const int32 code = 4 * page() + 2 * lowerRow + (isRightColumn() ? 1 : 0);
            f = code >= 0 && code < int32(kBlendStripCodes.size()) ? kBlendStripCodes[size_t(code)] : kNoPannerFunction;
        }
        break;
    }
    return f == kNoPannerFunction ? 1 : bindPannerFunction(channel, f);
}

int32 CSMFButton::bindPannerTarget(IMixerObject* panner, const char8* name, int32 tag, int32 action, int32 mode)
{
    // A proxy stands in for the panner's value here, and m_pressAction tells what a press does.
    // The action also picks the colour: orange for the counter shot, green for others.
    IValue* proxy = bindTargetProxy(pannerValue(panner, name, tag));
    if (!proxy)
        return 1;
    m_pressAction = action;
    return showOnConsole(nullptr, proxy, nullptr, action == kPanCounterShot ? kOrange : kGreen, mode);
}

// Eight functions share the single ElevationMode value, one for each choice. Function 5 stands for
// mode 2: its proxy is 1 if the mode equals 2, the press action is kFirstElevation + 2 and the
// display code is 45. The mode is watched before the enabled check, so a button left unbound can
// still be bound later.
int32 CSMFButton::bindElevation(IMixerObject* panner, int32 f)
{
    setColour(kGreen);
    m_elevationMode = panner->findValue("ElevationMode");
    watchForRebind(m_elevationMode.get());
    if (!m_elevationMode || !m_elevationMode->isEnabled())
        return 1;
    IValue* proxy = bindProxy();
    if (!proxy)
        return 1;
    const int32 selected = f - kFirstElevationFunction;
    proxy->setValueNotify(m_elevationMode->getValue() == selected ? 1 : 0, false);
    m_pressAction = kFirstElevation + selected;
    return showOnConsole(nullptr, proxy, nullptr, kGreen, f + 40);
}

int32 CSMFButton::bindPannerFunction(IMixerObject* channel, int32 f)
{
    IMixerObject* panner = findPannerChild(channel);
    if (!panner)
        return 1;
    if (f == kCounterShot) {
        setColour(kOrange);
        return bindPannerTarget(panner, "PanCounterShot", 4459, kPanCounterShot, 1);
    }
    if (f == kSoloCancel || f == kOutSoloCancel) {
        setColour(kGreen);
        return bindPannerTarget(panner, f == kSoloCancel ? "solo:cancel" : "out:solo:cancel",
            f == kSoloCancel ? 4475 : 4476, kCancelTarget, 22);
    }
    if (f >= kFirstElevationFunction && f <= kLastElevationFunction)
        return bindElevation(panner, f);
    if (f == kObjectSnap) {
        setColour(kOrange);
        IValue* objectMode = pannerValue(panner, "ObjectMode", 4314);
        // Snap depends on the object mode. At 0 the button stays unbound, and the watch set here
        // lets a later change of mode bring it back.
        watchForRebind(objectMode);
        if (!objectMode || objectMode->getValue() == 0)
            return 1;
        IValue* snap = pannerValue(panner, "ObjectSpeakerSnap", 4316);
        if (!snap)
            return 1;
        m_switchValue = snap;
        return snap->isEnabled() ? showOnConsole(panner, snap, nullptr, kOrange, 40) : 1;
    }
    for (const PannerSwitch& entry : kPannerSwitches) {
        if (entry.f != f)
            continue;
        setColour(f == 0 ? kOrange : kGreen);
        IValue* value = pannerValue(panner, entry.name, entry.tag);
        if (!value)
            return 1;
        // This is the panner's own value and not a proxy, so the switch acts on it directly. It is
        // stored even while disabled, though the result is then 1 and the console is not told.
        m_switchValue = value;
        return value->isEnabled() ? showOnConsole(panner, value, nullptr, f == 0 ? kOrange : kGreen, entry.code) : 1;
    }
    return 1;
}

} // namespace JLU

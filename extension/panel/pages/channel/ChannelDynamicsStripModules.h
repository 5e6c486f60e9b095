#pragma once

#include "base/core/object/Types.h"
#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"

#include <span>
#include <string_view>

// The dynamics strip page's data: one row per module kind (Gate, Compressor, Tools,
// Saturation, Limiter, by identifier 0 to 4) with the module's part, pictures, label, colour
// code and parameter switches, and for each effect type the module can hold (1 to 3) the
// values the page takes from the part by index: how the column shows each (a knob, an
// indicator with its touch switch, the meter) and which label-pane slot and row it goes to.
//
// The page never interprets a parameter: the values' ranges and texts are the host's. All
// rows are constant; lookups of an identifier or type outside the tables give null.
class ChannelDynamicsStripModules final {
public:
    enum Strip : Quillmark::int32 { kGate,
        kCompressor,
        kTools,
        kSaturation,
        kLimiter,
        kStripCount };

    // Values common to all parts.
    static constexpr Quillmark::int32 kOnIndex = 0;
    static constexpr Quillmark::int32 kEffectTypeIndex = 1;
    static constexpr Quillmark::int32 kMaxEffectType = 3;
    static constexpr Quillmark::int32 kLastLabelSlot = 7;

    enum class KnobColour : Quillmark::uint8 { kRed,
        kGreen,
        kBlue,
        kGray };
    // Where a value goes in its label-pane slot.
    enum class LabelRow : Quillmark::uint8 { kNone,
        kMain,
        kSecond,
        kThird };

    static constexpr Quillmark::int32 kNone = -1;

    // A value of an effect type. knob is a knob position (knobRect), paramSwitch a switch of
    // the module (its indicator lies at the switch's rectangle); kNone when the value has none.
    // label is the slot's first text for the main row, else the row's icon. proxy (1 to 3) is
    // the Tools switch proxy that stands between the value and the page's widgets, 0 none.
    struct Parameter {
        Quillmark::int32 index;
        Quillmark::int32 knob;
        KnobColour colour;
        Quillmark::int32 paramSwitch;
        const Quillmark::char8* indicator;
        const Quillmark::char8* meter;
        Quillmark::int32 slot;
        LabelRow row;
        const Quillmark::char8* label;
        Quillmark::uint32 style;
        Quillmark::int32 proxy;
    };

    // An effect type of a module. The column background is alternateBackground when the part
    // does not offer the value at alternateIndex (kNone: always background). The preview
    // indices are the Compressor's level, ratio and gain reduction (kNone: none).
    struct Effect {
        const Quillmark::char8* name;
        const Quillmark::char8* title;
        const Quillmark::char8* background;
        const Quillmark::char8* alternateBackground;
        Quillmark::int32 alternateIndex;
        Quillmark::int32 presetIndex;
        Quillmark::int32 bypassIndex;
        std::span<const Parameter> parameters;
        Quillmark::int32 previewLevel;
        Quillmark::int32 previewRatio;
        Quillmark::int32 previewReduction;
    };

    // A module kind. The "Tools" texts become the "Shaper" ones when the host's strip has no
    // Tools module. switches are the top-left corners of the module's parameter switches, in
    // creation order (two may share one). The Compressor's eighth knob leads to its page.
    struct Module {
        const Quillmark::char8* name;
        Quillmark::int32 partKind;
        const Quillmark::char8* typeMenuChild;
        const Quillmark::char8* title;
        const Quillmark::char8* titleWithoutTools;
        const Quillmark::char8* typeLabel;
        const Quillmark::char8* typeLabelWithoutTools;
        Quillmark::uint8 colourCode;
        std::span<const Quillmark::Point> switches;
        std::span<const Effect> effects;
        bool eighthKnobToCompressorPage;
    };

    // Knobs are 38 x 38, indicators 60 x 34, module-local.
    static constexpr Quillmark::int32 kKnobSize = 38;
    static constexpr Quillmark::int32 kIndicatorWidth = 60;
    static constexpr Quillmark::int32 kIndicatorHeight = 34;
    static constexpr Quillmark::int32 kKnobPositions = 8;
    static constexpr Quillmark::Rect kMeterRect { 37, 142, 118, 151 };
    static constexpr Quillmark::Rect kTitleRect { 4, 0, 151, 30 };

    static const Module* module(Quillmark::int32 strip);
    // The effect type's row; null for type 0 or a type the module has not.
    static const Effect* effect(Quillmark::int32 strip, Quillmark::int32 type);
    // The value's row of an effect, null when the type does not take the index.
    static const Parameter* parameter(const Effect& effect, Quillmark::int32 index);
    static Quillmark::Rect knobRect(Quillmark::int32 knob);
    // The rectangle of the module's parameter switch.
    static Quillmark::Rect switchRect(const Module& module, Quillmark::int32 paramSwitch);
    static const Quillmark::char8* knobPicture(KnobColour colour);
    // The host's strip has the Tools module (else a Shaper in its place): "Lumbra" from
    // version 8, "Tessly" from 7. The version is the first integer from the text's last blank
    // on; a text without one, or another name, has none.
    static bool hostHasTools(std::string_view applicationName, std::string_view versionText);
};

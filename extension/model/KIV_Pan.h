#pragma once

#include "extension/model/KIV_SubDevice.h"

#include <array>

// A panner (part kind 10, and the panner of every send, cue and strip slot): its kind,
// found by the panner object's title, and the values of that kind by position (0 is always
// "pannerType"). With checkType a "pannerType" of 6 or 7 means no panner (kind 0).
class KIV_Pan : public KIV_SubDevice {
    QM_CLASS(KIV_Pan, KIV_SubDevice)
public:
    // The panner kinds by title, in the order compared.
    static constexpr std::array<const Quillmark::char8*, 8> kTitles { "VodazIriredi", "Plain Placer", "BlendShift",
        "BlendShift V6", "RoundPlacer", "RoundPlacer V5", "Omnimix Pro", "PLX MultiPanner" };
    static constexpr std::array<Quillmark::int32, 8> kKindsOfTitles { 2, 1, 2, 3, 4, 5, 6, 7 };

    // Looks for object's child "Panner" and binds it.
    KIV_Pan(Quillmark::TrackMixer::IMixerObject* object, Quillmark::FUnknown* hostContext, bool checkType);

    Quillmark::int32 kind() const { return m_kind; }

    // Finds the kind again and binds its values.
    void rebind() override;

private:
    void bindKind();

    Quillmark::int32 m_kind = 0;
    bool m_checkType;
};

#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "extension/device/controls/KIV_Fader.h"

#include <array>

// The motor faders of a unit, one per area id. Filled by the unit class before its device
// receives events; keeps a reference to each fader.
class KIV_FaderCtrl : public Quillmark::FObject {
    QM_CLASS(KIV_FaderCtrl, FObject)
public:
    // Lets every fader go.
    ~KIV_FaderCtrl() override { m_faders.fill(nullptr); }

    // Puts the fader under the area id, in place of one there before.
    void addFader(Quillmark::uint8 areaId, KIV_Fader* fader) { m_faders[areaId] = fader; }
    // The fader of the area id; null when there is none.
    KIV_Fader* findFader(Quillmark::uint8 areaId) const { return m_faders[areaId].get(); }

private:
    std::array<Quillmark::IPtr<KIV_Fader>, 256> m_faders;
};

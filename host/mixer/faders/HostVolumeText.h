#pragma once

#include "base/core/object/FObject.h"
#include "base/runtime/valueobjects/IValueFormatter.h"

namespace hostsim {

// The text of a mixer channel's "volume", as a DAW shows its faders: the gain in decibels
// with two decimals ("0.00" at unity, "-oo" at silence) on the fader curve of one scale;
// text in that form sets the volume, other text leaves it as it is. The mixer gives each
// volume the one of its scale.
class HostVolumeText final : public Quillmark::FObject, public Quillmark::IValueFormatter {
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr const char* kSilence = "-oo";

    explicit HostVolumeText(Quillmark::int32 scale)
        : m_scale(scale)
    {
    }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    Quillmark::tresult toText(Quillmark::IValue* value, Quillmark::IString* text) override;
    Quillmark::tresult fromText(Quillmark::IValue* value, const Quillmark::char16* text) override;

private:
    Quillmark::int32 m_scale;
};

} // namespace hostsim

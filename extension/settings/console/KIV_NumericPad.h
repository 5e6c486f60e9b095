/*
 * Keeps two independent modes as slots 0 and 1 of the fields base, which checks, announces, reads
 * and writes them. The minimum, maximum and default getters let a caller learn the limits without
 * knowing them beforehand.
 */
#pragma once

#include "extension/settings/console/IKIV_NumericPad.h"
#include "extension/settings/console/KIV_FieldsSetupItem.h"

// "NumericPad": the input mode ("inputMode") and the marker mode ("markerMode"), each 0 or 1,
// off by default and announced with the new value.
class KIV_NumericPad : public KIV_FieldsSetupItem<kiv_setup::IKIV_NumericPad, 2> {
    QM_CLASS(KIV_NumericPad, KIV_SetupItem)
public:
    // The 1 after the field list is the maximum for both modes, so a 2 is refused for either.
    explicit KIV_NumericPad(Quillmark::INewXmlHandler* owner)
        : KIV_FieldsSetupItem(owner, "NumericPad", { { { "inputMode", 0 }, { "markerMode", 0 } } }, 1,
            ChangeMessage::WithValue)
    {
    }

    Quillmark::uint8 getInputMode() override { return field(0); }
    Quillmark::tresult setInputMode(Quillmark::uint8 value) override { return setField(0, value); }
    Quillmark::uint8 getMarkerMode() override { return field(1); }
    Quillmark::tresult setMarkerMode(Quillmark::uint8 value) override { return setField(1, value); }
    Quillmark::uint8 getMinInputMode() override { return 0; }
    // Both maximum getters return the one shared limit; raising it widens both modes.
    Quillmark::uint8 getMaxInputMode() override { return maximum(); }
    Quillmark::uint8 getDefaultInputMode() override { return defaultField(0); }
    Quillmark::uint8 getMinMarkerMode() override { return 0; }
    Quillmark::uint8 getMaxMarkerMode() override { return maximum(); }
    Quillmark::uint8 getDefaultMarkerMode() override { return defaultField(1); }
};

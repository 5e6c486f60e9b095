/*
 * Declares the numeric pad setting, whose two modes have their limits and defaults answered by
 * getters and their changes checked in the setters.
 */
#pragma once

#include "extension/console/IKIV_NumericPad.h"
#include "extension/console/KIV_TypedSetupItem.h"

// "NumericPad": the input mode ("inputMode") and the marker mode ("markerMode"), each 0 or 1,
// off by default and announced with the new value.
class KIV_NumericPad : public KIV_TypedSetupItem<kiv_setup::IKIV_NumericPad> {
    QM_CLASS(KIV_NumericPad, KIV_SetupItem)
public:
    explicit KIV_NumericPad(Quillmark::INewXmlHandler* owner);

    Quillmark::uint8 getInputMode() override { return m_inputMode; }
    Quillmark::tresult setInputMode(Quillmark::uint8 value) override;
    Quillmark::uint8 getMarkerMode() override { return m_markerMode; }
    Quillmark::tresult setMarkerMode(Quillmark::uint8 value) override;
    Quillmark::uint8 getMinInputMode() override { return 0; }
    // setInputMode tests against this answer, so raising it also widens what the setter and the
    // XML reading accept.
    Quillmark::uint8 getMaxInputMode() override { return 1; }
    Quillmark::uint8 getDefaultInputMode() override { return 0; }
    Quillmark::uint8 getMinMarkerMode() override { return 0; }
    // The limit that setMarkerMode enforces, in the same way as for the input mode.
    Quillmark::uint8 getMaxMarkerMode() override { return 1; }
    Quillmark::uint8 getDefaultMarkerMode() override { return 0; }

    bool writeXml(Quillmark::XmlStreamWriter& writer) override;
    void readXmlAttributes(const Quillmark::char8** attributes) override;

private:
    // The starting values are written apart from the default getters, so a changed default has to
    // be changed in both places.
    Quillmark::uint8 m_inputMode = 0;
    Quillmark::uint8 m_markerMode = 0;
};

#pragma once

#include "extension/settings/console/IKIV_dBSPL.h"
#include "extension/settings/console/KIV_TypedSetupItem.h"

// "dBSPL": the sound-level meter's offset, written as "offset", and whether the meter is on,
// which starts off at every start and is not written. An offset that is not a finite
// number is refused; any other is stored: -40.9 to 40.9 is only the range it reports.
class KIV_dBSPL : public KIV_TypedSetupItem<kiv_setup::IKIV_dBSPL> {
    QM_CLASS(KIV_dBSPL, KIV_SetupItem)
public:
    static constexpr double kMinOffset = -40.9;
    static constexpr double kMaxOffset = 40.9;

    explicit KIV_dBSPL(Quillmark::INewXmlHandler* owner);

    Quillmark::uint8 getEnabled() override { return m_enabled; }
    void setEnabled(Quillmark::uint8 enabled) override;
    double getOffset() override { return m_offset; }
    Quillmark::tresult setOffset(double offset) override;
    double getMinOffset() override { return kMinOffset; }
    double getMaxOffset() override { return kMaxOffset; }
    double getDefaultOffset() override { return 0.0; }

    bool writeXml(Quillmark::XmlStreamWriter& writer) override;
    void readXmlAttributes(const Quillmark::char8** attributes) override;

private:
    double m_offset = 0.0;
    Quillmark::uint8 m_enabled = 0;
};

#pragma once

#include "extension/console/IKIV_Transport.h"
#include "extension/console/KIV_TypedSetupItem.h"

// "Transport": the tempo click ("tempoClick", on by default) and the panel mode
// ("panelMode", off by default), each 0 or 1 and announced with its new value.
class KIV_Transport : public KIV_TypedSetupItem<kiv_setup::IKIV_Transport> {
    QM_CLASS(KIV_Transport, KIV_SetupItem)
public:
    explicit KIV_Transport(Quillmark::INewXmlHandler* owner);

    Quillmark::uint8 getTempoClick() override { return m_tempoClick; }
    Quillmark::tresult setTempoClick(Quillmark::uint8 value) override;
    Quillmark::uint8 getPanelMode() override { return m_panelMode; }
    Quillmark::tresult setPanelMode(Quillmark::uint8 value) override;

    bool writeXml(Quillmark::XmlStreamWriter& writer) override;
    void readXmlAttributes(const Quillmark::char8** attributes) override;

private:
    Quillmark::uint8 m_tempoClick = 1;
    Quillmark::uint8 m_panelMode = 0;
};

#pragma once

#include "extension/settings/console/IKIV_Transport.h"
#include "extension/settings/console/KIV_FieldsSetupItem.h"

// "Transport": the tempo click ("tempoClick", on by default) and the panel mode
// ("panelMode", off by default), each 0 or 1 and announced with its new value.
class KIV_Transport : public KIV_FieldsSetupItem<kiv_setup::IKIV_Transport, 2> {
    QM_CLASS(KIV_Transport, KIV_SetupItem)
public:
    explicit KIV_Transport(Quillmark::INewXmlHandler* owner)
        : KIV_FieldsSetupItem(owner, "Transport", { { { "tempoClick", 1 }, { "panelMode", 0 } } }, 1,
            ChangeMessage::WithValue)
    {
    }

    Quillmark::uint8 getTempoClick() override { return field(0); }
    Quillmark::tresult setTempoClick(Quillmark::uint8 value) override { return setField(0, value); }
    Quillmark::uint8 getPanelMode() override { return field(1); }
    Quillmark::tresult setPanelMode(Quillmark::uint8 value) override { return setField(1, value); }
};

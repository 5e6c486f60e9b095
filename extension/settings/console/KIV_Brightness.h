#pragma once

#include "extension/settings/console/IKIV_Brightness.h"
#include "extension/settings/console/KIV_RangeSetupItem.h"

// A brightness setting, 1 to 8, whose kind fixes its name and default: 0 "PanelDarkBrightness"
// (3), 1 "PanelBrightness" (5), 2 "OLEDBrightness" (3), 3 "ScreenBrightness" (5). The OLED
// brightness is written as "brightness2"; older files hold "brightness", up to its default.
// A kind above 3 leaves the name empty.
class KIV_Brightness : public KIV_RangeSetupItem<kiv_setup::IKIV_Brightness> {
    QM_CLASS(KIV_Brightness, KIV_SetupItem)
public:
    enum Kind : Quillmark::int32 {
        kPanelDark = 0,
        kPanel = 1,
        kOLED = 2,
        kScreen = 3,
    };

    KIV_Brightness(Quillmark::INewXmlHandler* owner, Quillmark::int32 kind);

    Quillmark::int32 getKind() override { return m_kind; }

private:
    const Quillmark::int32 m_kind;
};

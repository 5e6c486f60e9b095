#pragma once

#include "extension/settings/console/IKIV_Brightness.h"
#include "extension/settings/unit/SetupItemRange.h"

// One of the brightness settings ("PanelDarkBrightness", "PanelBrightness",
// "OLEDBrightness", "ScreenBrightness"), under the path given for it.
class SetupItemBrightness : public SetupItemRange<kiv_setup::IKIV_Brightness> {
public:
    explicit SetupItemBrightness(const Quillmark::char8* path)
        : m_path(path)
    {
    }

    const Quillmark::char8* getXmlPath() override { return m_path.narrowText(); }

private:
    Quillmark::String m_path;
};

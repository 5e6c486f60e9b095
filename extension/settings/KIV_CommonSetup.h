#pragma once

#include "extension/settings/Model_Setup.h"

// The section "Common": the settings that the master unit and the fader units share, which
// the unit sections list as well.
class KIV_CommonSetup : public Model_Setup {
    QM_CLASS(KIV_CommonSetup, Model_Setup)
public:
    static constexpr const Quillmark::char8* kName = "Common";

    explicit KIV_CommonSetup(KIV_Setup& setup);
};

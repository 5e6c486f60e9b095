#pragma once

#include "extension/settings/Model_Setup.h"

// The section "JLX-100": the settings of the fader units, with the shared settings of
// "Common" they use and the user-assignable keys of each of the three units.
class JLU_Setup : public Model_Setup {
    QM_CLASS(JLU_Setup, Model_Setup)
public:
    static constexpr const Quillmark::char8* kName = "JLX-100";

    JLU_Setup(KIV_Setup& setup, Model_Setup& common);
};

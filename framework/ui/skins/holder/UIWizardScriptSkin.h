#pragma once

#include "ui/skins/scripting/IScriptSkin.h"

namespace Quillmark {

// The skin of the scripts' "Skin" object: the description of the current skin holder;
// without a current holder there is none.
class UIWizardScriptSkin : public IScriptSkin {
public:
    UBitmap* findBitmap(const char8* name) override;
    bool addBitmap(const char8* name, UBitmap* bitmap) override;

    // Makes the one skin the current one when none is installed.
    static void install();
};

} // namespace Quillmark

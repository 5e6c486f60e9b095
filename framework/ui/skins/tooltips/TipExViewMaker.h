#pragma once

#include "base/core/object/Types.h"
#include "ui/application/tooltips/ITipExViewMaker.h"

namespace Quillmark {

class UIWizard;

// Builds extended tips from the skin template "TipExView": the current skin's when it has
// one, else the built-in description's, which is parsed on first use and kept until the
// module ends. Installed in the tool-tip handler while the module runs.
class TipExViewMaker final : public ITipExViewMaker {
public:
    static constexpr const char8* kTemplateName = "TipExView";

    OPtr<UView> createTipExView(UView* owner, UTipExItem* item) override;

    // The holder of the built-in description.
    static UIWizard& builtInHolder();
    // Frees the built-in holder.
    static void releaseBuiltInHolder();
};

} // namespace Quillmark

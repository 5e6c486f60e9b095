#pragma once

#include "base/core/object/OPtr.h"

namespace Quillmark {

class UTipExItem;
class UView;

// Builds the view of an extended tip for the tool-tip handler: the skin layer installs it
// (UToolTipHandler::setViewMaker), since the view comes from a skin template and its
// controller.
class ITipExViewMaker {
public:
    // The tip view of item for owner, holding its controller; null when none can be built.
    virtual OPtr<UView> createTipExView(UView* owner, UTipExItem* item) = 0;

protected:
    ~ITipExViewMaker() = default;
};

} // namespace Quillmark

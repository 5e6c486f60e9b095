#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IEmbeddableView;
class String;

// A controller that builds the context menu of an embedded foreign view: asked by the
// plug view that shows it, for the ancestors' controllers in turn.
class IForeignViewContextMenu : public FUnknown {
public:
    static constexpr FUID iid { 0x455ACF6C, 0x1D1747EB, 0xB78FB2E4, 0x56CA94C8 };

    // True when a menu (one reference for the caller) and its text were built for the
    // foreign view at where (the plug view's client coordinates).
    virtual bool buildContextMenu(IEmbeddableView* view, const Point& where, bool atMouse, FUnknown** menu,
        String* text)
        = 0;

protected:
    ~IForeignViewContextMenu() = default;
};

} // namespace Quillmark

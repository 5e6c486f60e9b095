#pragma once

#include "ui/tree/views/GTreeViewBase.h"

namespace Quillmark {

class GTreeInformer;

// A scroll view holding a GTreeViewer of its frame's size over the informer. Viewer flag
// 0x4 shows the column header (and the scroll view's title area); a transparent viewer
// (kTransparent) makes the scroll view skip its screen copy. Main thread only.
class GTreeView : public GTreeViewBase {
    QM_CLASS(GTreeView, GTreeViewBase)
public:
    static constexpr uint32 kColumnHeader = 0x4;

    GTreeView(const URect& frame, GTreeInformer* informer, uint32 viewerFlags, uint64 scrollFlags);
    GTreeView(const GTreeView& other) = default;
    GTreeView& operator=(const GTreeView&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GTreeView(*this); }
};

} // namespace Quillmark

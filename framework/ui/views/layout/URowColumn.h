#pragma once

#include "ui/views/layout/ULayout.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

// A container that keeps its subviews arranged by its layout: it lays out again whenever
// a subview comes, goes or changes size, when it joins a window and when its own size
// changes (unless its child layout is locked).
class URowColumn : public UView {
    QM_CLASS(URowColumn, UView)
public:
    // No layout yet.
    URowColumn(const URect& frame, uint32 style);

    // Stores margins and spacing and lays out.
    void setMargins(int32 marginX, int32 marginY, int32 spacingX, int32 spacingY);
    // marginX = spacingX = horizontal, marginY = spacingY = vertical; lays out.
    void setSpacing(int32 horizontal, int32 vertical);
    // Adds view, moved before reference when one is given (earlier in the layout).
    bool addSubviewBefore(UView* view, UView* reference);

    bool addSubview(UView* view) override;
    bool insertSubview(int32 index, UView* view) override;
    bool removeSubview(UView* view) override;
    void onSize(const URect& oldClient) override;
    bool resizeSubview(UView* view, const URect& frame, bool redraw) override;
    bool autoSize(int32 extraWidth, int32 extraHeight) override;
    bool attached(UView* parent) override;

    ULayout& getLayout() { return m_layout; }
    const ULayout& getLayout() const { return m_layout; }
    void layout() { m_layout.layout(*this); }

private:
    ULayout m_layout;
};

} // namespace Quillmark

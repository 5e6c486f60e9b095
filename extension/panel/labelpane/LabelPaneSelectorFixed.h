#pragma once

#include "extension/panel/base/LabelPaneSelector.h"

#include "base/core/object/IPtr.h"

namespace Quillmark {
class UBitmap;
}

// A selector that shows all its pages (at most four) stacked 73 pixels apart, growing upward
// with each page, and frames the current one; a touch makes the page under it current.
class LabelPaneSelectorFixed : public LabelPaneSelector {
    QM_CLASS(LabelPaneSelectorFixed, LabelPaneSelector)
public:
    static constexpr Quillmark::int32 kMaximumPages = 4;
    static constexpr Quillmark::int32 kPagePitch = 73;

    explicit LabelPaneSelectorFixed(TouchPanelView* owner);
    ~LabelPaneSelectorFixed() override;

    void activate() override;
    void deactivate(bool send) override;
    bool addPage(LabelPanePage* page) override;
    Quillmark::int32 getFirstVisiblePage() const override { return 0; }
    bool setFirstVisiblePage(Quillmark::int32 first) override { return first == 0; }
    bool isExpanded() const override { return true; }
    double getExpansion() const override { return 1.0; }

    // False unless active and index is another existing page.
    bool selectPage(Quillmark::int32 index);

    bool draw(const Quillmark::URect& update) override;
    bool onMouseDown(Quillmark::UPoint& p) override;

private:
    Quillmark::IPtr<Quillmark::UBitmap> m_frameBitmap;
};

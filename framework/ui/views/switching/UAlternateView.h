#pragma once

#include "ui/views/controls/UControl.h"

#include <vector>

namespace Quillmark {

// Keeps all its subviews, the alternatives, and shows the one its value selects: the
// others stay in the tree hidden and disabled. It applies the value on its first attach,
// on every change of the value and whenever an alternative is added; it can size itself
// (and its ancestors) to the shown alternative, ask its parent to fit it again, and pick
// the alternative that fits a new size best. With kAnimated, in an open window while the
// application's animations are on, a switch-over fades from the old picture in kSwitchMs.
class UAlternateView : public UControl {
    QM_CLASS(UAlternateView, UControl)
public:
    enum Style : uint32 {
        kResizeToChild = 0x1,
        kResizeParents = 0x2,
        kRequestParentResize = 0x4,
        kAlwaysActive = 0x8,
        kLimitLast = 0x10,
        kUseNormalized = 0x20,
        kResizeSetsValue = 0x40,
        kAnimated = 0x80,
    };
    // The length of an animated switch-over.
    static constexpr int32 kSwitchMs = 400;

    // value may be null (the control's default value).
    UAlternateView(const URect& frame, UValue* value, uint32 style);
    // Style, value and whether the value was applied. Like every view copy it starts
    // without subviews, so it records no sizes and no smallest child of the original's.
    UAlternateView(const UAlternateView& other);
    UAlternateView& operator=(const UAlternateView&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UAlternateView(*this); }

    void notify(CmObject* sender, int32 message) override;
    // "Wheel" is not handled; everything else goes to the current alternative.
    int32 handleMessage(FMessage& message) override;
    bool addSubview(UView* view) override;
    bool removeSubview(UView* view) override;
    void onSize(const URect& oldClient) override;
    bool resizeSubview(UView* view, const URect& frame, bool redraw) override;
    // Only the current alternative limits the size.
    bool checkSize(URect& proposed) override;
    bool attached(UView* parent) override;

    // Sets the value to the alternative at position; false, doing nothing, with fewer than
    // two alternatives.
    bool selectIndex(int32 position, bool notify);
    // The alternative the value shows (the last one past the end with kLimitLast); null
    // when none is shown. Messages and size limits go to it, not to a hidden alternative.
    UView* getCurrentView();
    // Shows the alternative the value selects now.
    void applyValue();

private:
    int32 selectedPosition();
    void recordChild(UView* child);
    UView* smallestRecorded() const;
    bool pickBestFit();

    // The frame each subview had when it was added, in subview order (kResizeSetsValue).
    std::vector<Rect> m_childSizes;
    // Among the recorded subviews, the one of the smallest width + height; not owned.
    UView* m_smallestChild = nullptr;
    bool m_valueApplied = false;
};

} // namespace Quillmark

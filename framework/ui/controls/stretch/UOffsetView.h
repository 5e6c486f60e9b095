#pragma once

#include "ui/controls/stretch/FollowedValues.h"
#include "ui/views/controls/UControl.h"

namespace Quillmark {

// A control that moves all its subviews together by two values: along each axis whose value
// is set, the box round the content is placed at (free room x position) from the view's
// left or top, so that content larger than the view scrolls its overflow. The control's
// own value is not used; the view follows the x and y values (either may be null) and
// updates on their changes and when it joins or leaves a tree. It draws nothing itself.
class UOffsetView : public UControl {
    QM_CLASS(UOffsetView, UControl)
public:
    static constexpr uint32 kInvertX = 0x1;
    static constexpr uint32 kInvertY = 0x2;

    UOffsetView(const URect& frame, UValue* xValue, UValue* yValue, uint32 style);
    UOffsetView(const UOffsetView& other);
    UOffsetView& operator=(const UOffsetView&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UOffsetView(*this); }

    void notify(CmObject* sender, int32 message) override;
    bool removed(UView* parent) override;
    bool attached(UView* parent) override;
    // Moves the subviews from the values.
    void update();

    UValue* getXValue() const { return m_values.x(); }
    UValue* getYValue() const { return m_values.y(); }

private:
    FollowedValues m_values;
};

} // namespace Quillmark

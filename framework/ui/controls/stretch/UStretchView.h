#pragma once

#include "ui/controls/stretch/FollowedValues.h"
#include "ui/views/controls/UControl.h"

namespace Quillmark {

// A control that sizes its first subview by two values: along each axis whose value is set
// the edges named by the style move, so that the content spans from its smallest fraction
// (at the value's minimum) to the whole view (at its maximum). The control's own value is
// not used; the view follows the x and y values (either may be null) and updates on their
// changes and when it joins or leaves a tree. It draws nothing itself.
class UStretchView : public UControl {
    QM_CLASS(UStretchView, UControl)
public:
    static constexpr uint32 kInvertX = 0x1;
    static constexpr uint32 kInvertY = 0x2;
    static constexpr uint32 kStretchLeft = 0x10;
    static constexpr uint32 kStretchTop = 0x20;
    static constexpr uint32 kStretchRight = 0x40;
    static constexpr uint32 kStretchBottom = 0x80;
    static constexpr uint32 kStretchAll = 0xF0;

    // A fraction of 0 takes the value's minimum divided by its maximum.
    UStretchView(const URect& frame, UValue* xValue, UValue* yValue, uint32 style, float xMinFraction,
        float yMinFraction);
    UStretchView(const UStretchView& other);
    UStretchView& operator=(const UStretchView&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UStretchView(*this); }

    void notify(CmObject* sender, int32 message) override;
    bool removed(UView* parent) override;
    bool attached(UView* parent) override;
    // Sizes the first subview from the values.
    void update();

    UValue* getXValue() const { return m_values.x(); }
    UValue* getYValue() const { return m_values.y(); }
    float getXMinFraction() const { return m_xMinFraction; }
    float getYMinFraction() const { return m_yMinFraction; }

private:
    FollowedValues m_values;
    float m_xMinFraction;
    float m_yMinFraction;
};

} // namespace Quillmark

// The rows of the value controls: scroll bars, sliders, knobs.
#include "ui/skins/model/UIElementFamilies.h"

#include "ui/skins/builders/ControlViewBuilders.h"
#include "ui/skins/elements/controls/values/UIKnobElement.h"
#include "ui/skins/elements/controls/values/UIRangeSliderElement.h"
#include "ui/skins/elements/controls/values/UIRingKnobElement.h"
#include "ui/skins/elements/controls/values/UIScrollBarElement.h"
#include "ui/skins/elements/controls/values/UISliderElement.h"

namespace Quillmark {

namespace {

constexpr UIElementKinds::Row kValueControlRows[] = {
    UIElementKinds::rowOf<UIScrollBarElement>("scrollbar", ControlViewBuilders::buildScrollBar),
    UIElementKinds::rowOf<UISliderElement>("slider", ControlViewBuilders::buildSlider),
    UIElementKinds::rowOf<UIRangeSliderElement>("rangeslider", ControlViewBuilders::buildRangeSlider),
    UIElementKinds::rowOf<UIKnobElement>("knob", ControlViewBuilders::buildKnob),
    UIElementKinds::rowOf<UIRingKnobElement>("ringknob", ControlViewBuilders::buildRingKnob),
};

} // namespace

constinit const UIElementKinds::Family UIElementFamilies::kValueControls = UIElementKinds::familyOf(kValueControlRows);

} // namespace Quillmark

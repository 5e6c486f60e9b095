// The rows of the buttons.
#include "ui/skins/model/UIElementFamilies.h"

#include "ui/skins/builders/ControlViewBuilders.h"
#include "ui/skins/elements/controls/buttons/UIBitmapRadioButtonElement.h"
#include "ui/skins/elements/controls/buttons/UIButtonElement.h"
#include "ui/skins/elements/controls/buttons/UICheckBoxElement.h"
#include "ui/skins/elements/controls/buttons/UIHelpButtonElement.h"
#include "ui/skins/elements/controls/buttons/UIPopupOverlayGadgetElement.h"
#include "ui/skins/elements/controls/buttons/UIRadioButtonElement.h"
#include "ui/skins/elements/controls/buttons/UIRadioGroupElement.h"
#include "ui/skins/elements/controls/buttons/UISwitchElement.h"

namespace Quillmark {

namespace {

constexpr UIElementKinds::Row kButtonControlRows[] = {
    UIElementKinds::rowOf<UIButtonElement>("button", ControlViewBuilders::buildButton),
    UIElementKinds::rowOf<UIHelpButtonElement>("helpbutton", ControlViewBuilders::buildHelpButton),
    UIElementKinds::rowOf<UISwitchElement>("switch", ControlViewBuilders::buildSwitch),
    UIElementKinds::rowOf<UICheckBoxElement>("checkbox", ControlViewBuilders::buildCheckBox),
    UIElementKinds::rowOf<UIRadioButtonElement>("radiobutton", ControlViewBuilders::buildRadioButton),
    UIElementKinds::rowOf<UIRadioGroupElement>("radiogroup", ControlViewBuilders::buildRadioGroup),
    UIElementKinds::rowOf<UIBitmapRadioButtonElement>("bitmapradiobutton", ControlViewBuilders::buildRadioButton),
    UIElementKinds::rowOf<UIPopupOverlayGadgetElement>("popupoverlaygadget", ControlViewBuilders::buildPopupOverlayGadget),
};

} // namespace

constinit const UIElementKinds::Family UIElementFamilies::kButtons = UIElementKinds::familyOf(kButtonControlRows);

} // namespace Quillmark

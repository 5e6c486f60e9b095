// The rows of the pads and size handles.
#include "ui/skins/model/UIElementFamilies.h"

#include "ui/skins/builders/ControlViewBuilders.h"
#include "ui/skins/elements/controls/pads/UIDragPadElement.h"
#include "ui/skins/elements/controls/pads/UIHoverPadElement.h"
#include "ui/skins/elements/controls/pads/UISizeHandleElement.h"

namespace Quillmark {

namespace {

constexpr UIElementKinds::Row kPadControlRows[] = {
    UIElementKinds::rowOf<UISizeHandleElement>("sizehandle", ControlViewBuilders::buildSizeHandle),
    UIElementKinds::rowOf<UIHoverPadElement>("hoverpad", ControlViewBuilders::buildHoverPad),
    UIElementKinds::rowOf<UIDragPadElement>("dragpad", ControlViewBuilders::buildDragPad),
};

} // namespace

constinit const UIElementKinds::Family UIElementFamilies::kPads = UIElementKinds::familyOf(kPadControlRows);

} // namespace Quillmark

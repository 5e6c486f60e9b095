// The rows of the generic control and the key command memo.
#include "ui/skins/model/UIElementFamilies.h"

#include "ui/skins/builders/ControlViewBuilders.h"
#include "ui/skins/elements/controls/generic/UIControlElement.h"
#include "ui/skins/elements/controls/generic/UIKeyCommandMemoElement.h"

namespace Quillmark {

namespace {

constexpr UIElementKinds::Row kGenericControlRows[] = {
    UIElementKinds::rowOf<UIControlElement>("control", ControlViewBuilders::buildControl),
    UIElementKinds::rowOf<UIKeyCommandMemoElement>("keycommandmemo", ControlViewBuilders::buildKeyCommandMemo),
};

} // namespace

constinit const UIElementKinds::Family UIElementFamilies::kGenericControls = UIElementKinds::familyOf(kGenericControlRows);

} // namespace Quillmark

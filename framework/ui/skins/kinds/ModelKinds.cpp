// The rows of the model's own classes: the unknown element, the skin, the view.
#include "ui/skins/model/UIElementFamilies.h"

#include "ui/skins/builders/ContainerViewBuilders.h"
#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIRootElement.h"
#include "ui/skins/model/UIViewElement.h"

namespace Quillmark {

namespace {

constexpr UIElementKinds::Row kModelRows[] = {
    UIElementKinds::rowOf<UIElement>("unknown"),
    UIElementKinds::rowOf<UIRootElement>("skin"),
    UIElementKinds::rowOf<UIViewElement>("view", ContainerViewBuilders::buildTemplateOrClassView),
};

} // namespace

constinit const UIElementKinds::Family UIElementFamilies::kModel = UIElementKinds::familyOf(kModelRows);

} // namespace Quillmark

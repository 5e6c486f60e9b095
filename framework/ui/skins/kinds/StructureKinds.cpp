// The rows of structure: templates, variants, loops, mutable and exchangeable parts.
#include "ui/skins/model/UIElementFamilies.h"

#include "ui/skins/builders/ContainerViewBuilders.h"
#include "ui/skins/elements/structure/UIAlternativeElement.h"
#include "ui/skins/elements/structure/UIControllerElement.h"
#include "ui/skins/elements/structure/UIExchangeableElement.h"
#include "ui/skins/elements/structure/UIForElement.h"
#include "ui/skins/elements/structure/UIMutableElement.h"
#include "ui/skins/elements/structure/UISetElement.h"
#include "ui/skins/elements/structure/UITemplateElement.h"
#include "ui/skins/elements/structure/UITemplatesElement.h"
#include "ui/skins/elements/structure/UIValueDefineElement.h"
#include "ui/skins/elements/structure/UIVariantElement.h"

namespace Quillmark {

namespace {

constexpr UIElementKinds::Row kStructureRows[] = {
    UIElementKinds::rowOf<UITemplatesElement>("templates"),
    UIElementKinds::rowOf<UIVariantElement>("variant"),
    UIElementKinds::rowOf<UIControllerElement>("controller"),
    UIElementKinds::rowOf<UIForElement>("for", ContainerViewBuilders::buildForLoop),
    UIElementKinds::rowOf<UISetElement>("set"),
    UIElementKinds::rowOf<UIMutableElement>("mutable", ContainerViewBuilders::buildMutable),
    UIElementKinds::rowOf<UITemplateElement>("template"),
    UIElementKinds::rowOf<UIAlternativeElement>("alternative", ContainerViewBuilders::buildAlternative),
    UIElementKinds::rowOf<UIExchangeableElement>("exchangeable", ContainerViewBuilders::buildExchangeable),
    UIElementKinds::rowOf<UIValueDefineElement>("valuedefine"),
};

} // namespace

constinit const UIElementKinds::Family UIElementFamilies::kStructure = UIElementKinds::familyOf(kStructureRows);

} // namespace Quillmark

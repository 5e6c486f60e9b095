// The rows of layout: frames, rows, columns, scroll views, panes, window composers.
#include "ui/skins/model/UIElementFamilies.h"

#include "ui/skins/builders/ContainerViewBuilders.h"
#include "ui/skins/elements/layout/UIAlignElement.h"
#include "ui/skins/elements/layout/UIColElement.h"
#include "ui/skins/elements/layout/UICustomViewElement.h"
#include "ui/skins/elements/layout/UIDecorElement.h"
#include "ui/skins/elements/layout/UIDependentContentViewElement.h"
#include "ui/skins/elements/layout/UIExpandableElement.h"
#include "ui/skins/elements/layout/UIExtensibleElement.h"
#include "ui/skins/elements/layout/UIFrameElement.h"
#include "ui/skins/elements/layout/UIMultiPaneElement.h"
#include "ui/skins/elements/layout/UIRackElement.h"
#include "ui/skins/elements/layout/UIRowColElement.h"
#include "ui/skins/elements/layout/UIRowElement.h"
#include "ui/skins/elements/layout/UIScrollViewElement.h"
#include "ui/skins/elements/layout/UISeparatedElement.h"
#include "ui/skins/elements/layout/UIWindowComposerElement.h"
#include "ui/skins/elements/layout/UIWindowComposerViewElement.h"

namespace Quillmark {

namespace {

constexpr UIElementKinds::Row kLayoutRows[] = {
    UIElementKinds::rowOf<UIFrameElement>("frame", ContainerViewBuilders::buildLayoutContainer),
    UIElementKinds::rowOf<UIRowElement>("row", ContainerViewBuilders::buildLayoutContainer),
    UIElementKinds::rowOf<UIColElement>("col", ContainerViewBuilders::buildLayoutContainer),
    UIElementKinds::rowOf<UISeparatedElement>("separated", ContainerViewBuilders::buildSeparated),
    UIElementKinds::rowOf<UIAlignElement>("align", ContainerViewBuilders::buildAlign),
    UIElementKinds::rowOf<UIExpandableElement>("expandable", ContainerViewBuilders::buildExpandable),
    UIElementKinds::rowOf<UIRowColElement>("rowcol", ContainerViewBuilders::buildRowColumn),
    UIElementKinds::rowOf<UIRackElement>("rack", ContainerViewBuilders::buildRack),
    UIElementKinds::rowOf<UIDecorElement>("decor", ContainerViewBuilders::buildDecor),
    UIElementKinds::rowOf<UIMultiPaneElement>("multipane", ContainerViewBuilders::buildMultiPane),
    UIElementKinds::rowOf<UICustomViewElement>("customview", ContainerViewBuilders::buildCustomView),
    UIElementKinds::rowOf<UIScrollViewElement>("scrollview", ContainerViewBuilders::buildScrollView),
    UIElementKinds::rowOf<UIExtensibleElement>("extensible", ContainerViewBuilders::buildExtensible),
    UIElementKinds::rowOf<UIDependentContentViewElement>("dependentcontentview", ContainerViewBuilders::buildDependentContentView),
    UIElementKinds::rowOf<UIWindowComposerElement>("windowcomposer"),
    UIElementKinds::rowOf<UIWindowComposerViewElement>("windowcomposerview", ContainerViewBuilders::buildWindowComposerView),
};

} // namespace

constinit const UIElementKinds::Family UIElementFamilies::kLayout = UIElementKinds::familyOf(kLayoutRows);

} // namespace Quillmark

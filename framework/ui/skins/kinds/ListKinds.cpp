// The rows of the lists: list boxes, matrices, columns, tag lists, items, view lists.
#include "ui/skins/model/UIElementFamilies.h"

#include "ui/skins/builders/ContainerViewBuilders.h"
#include "ui/skins/builders/DisplayViewBuilders.h"
#include "ui/skins/elements/lists/UIColumnElement.h"
#include "ui/skins/elements/lists/UIColumnsElement.h"
#include "ui/skins/elements/lists/UIItemElement.h"
#include "ui/skins/elements/lists/UIListBoxElement.h"
#include "ui/skins/elements/lists/UIMatrixElement.h"
#include "ui/skins/elements/lists/UITagListElement.h"
#include "ui/skins/elements/lists/UIViewListElement.h"

namespace Quillmark {

namespace {

constexpr UIElementKinds::Row kListRows[] = {
    UIElementKinds::rowOf<UIListBoxElement>("listbox", DisplayViewBuilders::buildListBox),
    UIElementKinds::rowOf<UIMatrixElement>("matrix", DisplayViewBuilders::buildMatrix),
    UIElementKinds::rowOf<UIColumnsElement>("columns"),
    UIElementKinds::rowOf<UIColumnElement>("column"),
    UIElementKinds::rowOf<UITagListElement>("taglist"),
    UIElementKinds::rowOf<UIItemElement>("item"),
    UIElementKinds::rowOf<UIViewListElement>("viewlist", ContainerViewBuilders::buildViewList),
};

} // namespace

constinit const UIElementKinds::Family UIElementFamilies::kLists = UIElementKinds::familyOf(kListRows);

} // namespace Quillmark

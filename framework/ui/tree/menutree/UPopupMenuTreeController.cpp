/*
 * Runs a popup that shows a menu as a tree with a search text and buttons. Each control is a value
 * of this container; a change arrives in notify, is matched against the container's own values and
 * goes on to valueChanged, which picks the work by tag. The informer searches and chooses, and the
 * tree behind it expands. The tree view is made later, on request, over the same informer, so a
 * value may change before there is a view.
 */
#include "ui/tree/menutree/UPopupMenuTreeController.h"

#include "base/objects/tree/GTree.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/tree/menutree/UMenuTreeInformer.h"
#include "ui/tree/viewer/GTreeViewer.h"
#include "ui/tree/views/GTreeView.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

UPopupMenuTreeController::UPopupMenuTreeController(UMenu* menu)
{
    addStringValue(this, kFilterTag, "filter");
    addValue(this, kResetFilterTag, "resetFilter");
    addValue(this, kExpandAllTag, "expandAll");
    addValue(this, kCollapseAllTag, "collapseAll");
    addValue(this, kCloseWindowTag, "closeWindow");
    // The informer takes this value in its constructor, so the value has to exist first.
    UValue* choose = addValue(this, kChooseSelectedTag, "chooseSelected");
    m_informer = adoptRef(new UMenuTreeInformer(menu, choose));
}

UPopupMenuTreeController::UPopupMenuTreeController(const UPopupMenuTreeController& other)
    : UValueContainer()
    , m_informer(other.m_informer)
{
    for (int32 i = 0; i < other.countValues(); ++i) {
        UValue* value = other.getValueAt(i);
        // Tag and name are carried over because valueChanged and getValueByTag tell the values
        // apart by tag.
        addValueObject(static_cast<UValue*>(value->clone()), this, value->getTag(), other.getValueName(i));
    }
}

UPopupMenuTreeController::~UPopupMenuTreeController()
{
    // The values go with the container; they must not call back into a half-destroyed one.
    for (int32 i = 0; i < countValues(); ++i)
        getValueAt(i)->setTarget(nullptr, getValueAt(i)->getTag(), false);
}

UView* UPopupMenuTreeController::createView(UIElement* element)
{
    if (!element || element->getName() != ConstString("tree") || !element->isKindOf(UIViewElement::kKind))
        return nullptr;
    URect frame(static_cast<UIViewElement*>(element)->getSize());
    m_treeView = adoptRef(new GTreeView(frame, m_informer, kTreeViewerFlags, kTreeScrollFlags));
    // m_treeView holds the first reference; this second one goes to the caller with the returned
    // pointer.
    m_treeView->addRef();
    return m_treeView;
}

GTreeViewer* UPopupMenuTreeController::getTreeViewer() const
{
    return m_treeView ? static_cast<GTreeViewer*>(m_treeView->getViewer()) : nullptr;
}

void UPopupMenuTreeController::notify(CmObject* changed, int32 message)
{
    if (message == UValue::kChanged && changed && changed->isTypeOf("UValue", true)
        && indexOfValue(static_cast<UValue*>(changed)) >= 0) {
        valueChanged(*static_cast<UValue*>(changed));
        return;
    }
    UValueContainer::notify(changed, message);
}

void UPopupMenuTreeController::valueChanged(UValue& value)
{
    // A button acts when its value becomes non-zero, and going back to zero does nothing. The
    // filter case does not look at this.
    bool set = value.getValue() != 0;
    switch (value.getTag()) {
    case kFilterTag:
        m_informer->search(static_cast<UStringValue&>(value).getString().wideText());
        break;
    case kResetFilterTag: {
        auto* filter = static_cast<UStringValue*>(getValueByTag(kFilterTag));
        if (set && !filter->getString().isEmpty())
            filter->setStringNotify(u"");
        break;
    }
    case kExpandAllTag:
    case kCollapseAllTag:
        if (set)
            expandAll(value.getTag() == kExpandAllTag);
        break;
    case kCloseWindowTag:
        // The close is deferred, as this call still runs inside the notification of one of the
        // popup's values.
        if (UWindow* window = set ? UDesktop::instance()->findWindowByController(static_cast<IController*>(this)) : nullptr)
            window->deferClose();
        break;
    case kChooseSelectedTag:
        if (set)
            m_informer->chooseSelected();
        break;
    default:
        break;
    }
}

void UPopupMenuTreeController::expandAll(bool expand)
{
    GTree* tree = m_informer->getTree();
    tree->expandAll(expand);
    // The row caches are dropped after the expansion and before the informer reports the root as
    // changed, so whoever reacts to that report does not meet old rows.
    tree->invalidateRowCaches();
    m_informer->entryChanged(tree->getRoot(), false, true);
}

} // namespace Quillmark

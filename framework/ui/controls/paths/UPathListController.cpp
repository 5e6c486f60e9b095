#include "ui/controls/paths/UPathListController.h"

#include "base/objects/containers/CmContainer.h"
#include "base/objects/files/FNPath.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "ui/controls/container/UValueContainer.h"
#include "ui/controls/dialogs/UFileSelector.h"
#include "ui/controls/paths/UPathSelectorView.h"

namespace Quillmark {

namespace {

FPath* pathItem(CmObject* item)
{
    return item && item->isTypeOf("FPath", true) ? static_cast<FPath*>(item) : nullptr;
}

} // namespace

UPathListController::UPathListController()
    : m_values(adoptRef(new UValueContainer))
{
    m_values->addValue(this, kAddPathTag, "addPath");
    m_values->addValue(this, kRemovePathTag, "removePath");
    m_pathList = m_values->addStringListValue(this, kPathListTag, "pathList");
}

UPathListController::~UPathListController()
{
    m_values->removeAllValues();
}

void UPathListController::setPathList(CmContainer* list)
{
    m_list = list;
    m_pathList->setNotify(false);
    m_pathList->removeAll();
    for (int32 i = 0; m_list && i < m_list->count(); ++i) {
        if (FPath* path = pathItem(m_list->at(i)))
            m_pathList->addString(UPathSelectorView::displayText(*path).wideText());
    }
    m_pathList->setNotify(true);
    m_pathList->changed(UValue::kChanged);
}

bool UPathListController::contains(const FPath& path) const
{
    for (int32 i = 0; m_list && i < m_list->count(); ++i) {
        FPath* item = pathItem(m_list->at(i));
        if (item && item->isEqual(&path))
            return true;
    }
    return false;
}

UValue* UPathListController::findValue(const char8* name)
{
    return m_values->findValue(name);
}

void UPathListController::addPath()
{
    UFileSelector selector(UFileSelector::kChooseFolder, u"", nullptr);
    FNPath* chosen = selector.run() > 0 ? selector.pathAt(0) : nullptr;
    if (!chosen || contains(*chosen))
        return;
    // The caller's list takes over the copy.
    if (m_list)
        m_list->add(chosen->clone());
    m_pathList->addString(UPathSelectorView::displayText(*chosen).wideText());
}

void UPathListController::removePath()
{
    int32 index = m_pathList->getValue();
    m_pathList->removeAt(index);
    if (m_list && index >= 0 && index < m_list->count())
        m_list->removeAt(index);
}

void UPathListController::notify(CmObject* sender, int32 message)
{
    auto* value = sender && sender->isTypeOf("UValue", true) ? static_cast<UValue*>(sender) : nullptr;
    if (!value || value->getValue() == 0 || value == m_pathList) {
        FController::notify(sender, message);
        return;
    }
    if (value->getTag() == kAddPathTag)
        addPath();
    else if (value->getTag() == kRemovePathTag)
        removePath();
}

} // namespace Quillmark

#include "ui/controls/paths/UPathController.h"

#include "base/objects/files/FNPath.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/controls/dialogs/UFileSelector.h"
#include "ui/controls/paths/UPathSelectorView.h"

namespace Quillmark {

UPathController::UPathController(FNPath* path)
    : m_folder(1)
{
    addValues();
    if (path) {
        setPath(path);
        return;
    }
    m_path = adoptRef(new FNPath(FPath::kFolder));
    updateText();
}

UPathController::UPathController(int32 folder)
    : m_path(adoptRef(new FNPath(folder == 1 ? FPath::kFolder : FPath::kFile)))
    , m_folder(folder)
{
    addValues();
    updateText();
}

void UPathController::addValues()
{
    m_text = addStringValue(this, kPathStringTag, "pathString");
    addValue(this, kBrowseTag, "browse");
}

void UPathController::setPath(FNPath* path)
{
    if (!path)
        return;
    m_path = path;
    m_folder = path->isFolder() ? 1 : 0;
    updateText();
}

void UPathController::updateText()
{
    String text = UPathSelectorView::displayText(*m_path);
    if (m_text->getString().compare(text, ConstString::kCaseSensitive) != 0)
        m_text->setText(text.wideText());
}

bool UPathController::isAcceptable(const FNPath& path) const
{
    return !(m_flags & kMustExist) || UPathSelectorView::existsAs(path, isFolder());
}

void UPathController::applyText()
{
    FNPath typed(m_text->getString().wideText(), isFolder() ? FPath::kFolder : FPath::kFile);
    if (!isAcceptable(typed)) {
        updateText();
        return;
    }
    *m_path = typed;
    m_path->changed(UValue::kChanged);
}

void UPathController::browse()
{
    applyText();
    UFileSelector selector(isFolder() ? UFileSelector::kChooseFolder : UFileSelector::kOpenFile, u"", m_path);
    if (UDesktop* desktop = UDesktop::instance())
        selector.ownerWindow = desktop->findWindowByController(static_cast<IController*>(this));
    if (selector.run() == 0 || !selector.pathAt(0) || !isAcceptable(*selector.pathAt(0)))
        return;
    *m_path = *selector.pathAt(0);
    updateText();
    m_path->changed(UValue::kChanged);
}

void UPathController::notify(CmObject* sender, int32 message)
{
    auto* value = sender && sender->isTypeOf("UValue", true) ? static_cast<UValue*>(sender) : nullptr;
    if (!value) {
        UValueContainer::notify(sender, message);
        return;
    }
    if (value->getTag() == kPathStringTag) {
        applyText();
        m_path->changed(UValue::kChanged);
    } else if (value->getTag() == kBrowseTag && value->getValue() != 0) {
        browse();
    }
}

} // namespace Quillmark

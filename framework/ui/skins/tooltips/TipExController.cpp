#include "ui/skins/tooltips/TipExController.h"

#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/tooltips/UToolTipHandler.h"
#include "ui/views/view/UView.h"

#include <cstring>

namespace Quillmark {

namespace {

struct TipExCondition {
    const char8* name;
    int32 bit;
};

constexpr TipExCondition kTipExConditions[] = {
    { "hasTitle", TipExController::kHasTitle },
    { "hasBrief", TipExController::kHasBrief },
    { "hasLink", TipExController::kHasLink },
    { "hasExansionBox", TipExController::kHasExpansionBox },
};

} // namespace

TipExController::TipExController(UTipExItem* item)
    : m_item(item)
{
}

OPtr<TipExController> TipExController::create(UView* view, UTipExItem* item)
{
    OPtr<TipExController> controller = adoptRef(new TipExController(item));
    if (!controller->build(view))
        return nullptr;
    return controller;
}

bool TipExController::build(UView* view)
{
    if (!m_item)
        return false;
    if (!m_item->getTitle().isEmpty()) {
        addStringValue(nullptr, 0, "title")->setString(titleOf(view).wideText());
        m_conditions |= kHasTitle;
    }
    if (!m_item->getBrief().isEmpty()) {
        addStringValue(nullptr, 0, "brief")->setString(m_item->getBrief().wideText());
        m_conditions |= kHasBrief;
    }
    if (!m_item->getLink().isEmpty()) {
        addValue(this, kLinkTag, "link");
        m_conditions |= kHasLink;
    }
    if ((m_conditions & kHasTitle) && (m_conditions & (kHasBrief | kHasLink))) {
        addValue(nullptr, kExpandTag, "expand");
        m_conditions |= kHasExpansionBox;
    }
    return true;
}

String TipExController::titleOf(UView* view) const
{
    String title(m_item->getTitle());
    GCommandManager* commands = GCommandManager::instance();
    String category;
    String name;
    String keys;
    if (m_item->hasFlags(UTipExItem::kKeyText) && view && commands && view->getCommand(category, name)
        && commands->getKeyText(category.narrowText(), name.narrowText(), keys)) {
        title.append(u" ");
        title.append(keys);
    }
    return title;
}

void TipExController::notify(CmObject* changed, int32 message)
{
    if (changed && changed->isTypeOf("UValue", true) && message == UValue::kChanged) {
        auto* value = static_cast<UValue*>(changed);
        if (value->getTag() == kLinkTag && value->getValue() != 0) {
            if (UToolTipHandler* handler = UToolTipHandler::makeInstance())
                handler->openLink(m_item);
            return;
        }
    }
    UValueContainer::notify(changed, message);
}

bool TipExController::checkCondition(const char8* name)
{
    for (const TipExCondition& condition : kTipExConditions) {
        if (name && std::strcmp(name, condition.name) == 0)
            return (m_conditions & condition.bit) != 0;
    }
    return false;
}

} // namespace Quillmark

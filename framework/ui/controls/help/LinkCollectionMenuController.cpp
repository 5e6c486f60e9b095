/*
 * Loads a collection of links from a file, lays it out as menu items and opens the link of the
 * item the user picks. An item's tag is the first tag plus the entry's index, and handleMessage
 * turns it back into the index, so the collection has to keep its order while a menu built from it
 * is in use. Loading comes first: without a collection no items are added and no message is
 * answered.
 */
#include "ui/controls/help/LinkCollectionMenuController.h"

#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/FStoredFiles.h"
#include "base/objects/streams/FStream.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/controls/help/GHTMLBrowser.h"
#include "ui/controls/help/ULinkCollection.h"
#include "ui/controls/help/ULinkCollectionEntry.h"
#include "ui/controls/help/UOnlineHelp.h"

namespace Quillmark {

LinkCollectionMenuController::LinkCollectionMenuController(int32 firstTag)
    : m_firstTag(firstTag)
{
}

void LinkCollectionMenuController::loadCollection(const FNPath* path)
{
    if (!path || m_collection)
        return;
    OPtr<FNPath> file = adoptRef(new FNPath(*path));
    OPtr<FStream> stream = FStoredFiles::openBounded(
        FNFileSystem::instance(), *file, UOnlineHelp::kMaxHelpFileBytes, "it is not read", FFileSystem::kRead);
    if (!stream)
        return;
    m_collection = adoptRef(new ULinkCollection);
    // The result is not looked at: a file that opens but holds no link collection leaves an empty
    // one, and that also stops later loads.
    m_collection->load(*stream);
    FNFileSystem::instance().closeStream(stream.take());
}

UMenu* LinkCollectionMenuController::categoryMenu(UMenu& menu, const String& category)
{
    for (CmObject* object : menu.getItemList()) {
        UMenu* subMenu = static_cast<UMenuItem*>(object)->getSubMenu();
        // Titles have to match exactly, so entries of one category share the submenu that the
        // first of them added.
        if (subMenu && subMenu != &menu && subMenu->getTitle().compare(category) == 0)
            return subMenu;
    }
    UMenuItem* added = menu.addItem(new UMenu(category.wideText()));
    return added ? added->getSubMenu() : nullptr;
}

void LinkCollectionMenuController::buildMenu(UMenu& menu)
{
    if (!m_collection)
        return;
    const CmArray& entries = m_collection->getEntries();
    for (int32 i = 0; i < entries.count(); ++i) {
        auto* entry = static_cast<ULinkCollectionEntry*>(entries.at(i));
        UMenu* target = entry->getCategory().isEmpty() ? &menu : categoryMenu(menu, entry->getCategory());
        if (!target)
            continue;
        if (entry->isSeparator()) {
            target->addSeparator();
            continue;
        }
        // With a first tag of 100 the entry at index 2 gets tag 102. Separators and skipped
        // entries use up their index too, which keeps tag and index in step.
        UCommandMenuItem* item = target->addCommandItem(entry->getTitle().wideText(), m_firstTag + i, this, nullptr, UMenuItem::kStateFixed);
        item->setEnabled(!entry->getAddress().isEmpty());
    }
}

int32 LinkCollectionMenuController::handleMessage(FMessage& message)
{
    if (!m_collection || !message.isMessage("MenuSelect") || !message.hasAttribute(UCommandMenuItem::kTagAttribute))
        return 0;
    auto tag = static_cast<int32>(message.getInt(UCommandMenuItem::kTagAttribute));
    // Tag 102 less the first tag 100 gives index 2 again. The result is tested for null and for
    // its type before the cast.
    CmObject* item = m_collection->getEntries().at(tag - m_firstTag);
    if (!item || !item->isTypeOf("ULinkCollectionEntry", true))
        return 0;
    GHTMLBrowser::makeInstance().openURL(static_cast<ULinkCollectionEntry*>(item)->getAddress().wideText());
    return 1;
}

} // namespace Quillmark

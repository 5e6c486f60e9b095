#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class FMessage;
class FNPath;
class String;
class UMenu;
class ULinkCollection;

// Turns a link collection into menu items, grouped in submenus by category, and opens the
// chosen link with the process-wide browser. Items carry tags from the first tag on, one
// per collection entry.
class LinkCollectionMenuController : public CmObject {
    QM_CLASS(LinkCollectionMenuController, CmObject)
public:
    explicit LinkCollectionMenuController(int32 firstTag);
    // The first tag and the same collection.
    LinkCollectionMenuController(const LinkCollectionMenuController& other) = default;
    LinkCollectionMenuController& operator=(const LinkCollectionMenuController&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new LinkCollectionMenuController(*this); }

    // Reads the collection file once: without a collection yet, the file's collection is
    // kept (also an empty one). An unreadable file leaves the controller without one.
    void loadCollection(const FNPath* path);
    // An item per entry: a separator for "Separator", else a command item with this
    // controller as target, disabled without an address; entries with a category go into
    // the submenu of that title (made when missing).
    void buildMenu(UMenu& menu);
    // "MenuSelect" with the "Tag" of an entry opens its address and answers 1; everything
    // else, and every message without a collection, answers 0.
    int32 handleMessage(FMessage& message) override;

    // Null while none was loaded.
    ULinkCollection* getCollection() const { return m_collection; }

private:
    // The submenu of menu titled category, added when missing; null when none can be had.
    static UMenu* categoryMenu(UMenu& menu, const String& category);

    int32 m_firstTag;
    OPtr<ULinkCollection> m_collection;
};

} // namespace Quillmark

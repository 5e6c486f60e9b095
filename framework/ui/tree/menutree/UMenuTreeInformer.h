#pragma once

#include "base/core/object/IPtr.h"
#include "ui/tree/informers/GTreeInformer.h"

namespace Quillmark {

class IObjectDescriptionList;
class UMenu;
class UMenuItem;
class UMenuTreeItemFilter;
class UValue;

// Shows the items of a menu and its sub-menus as a tree and records the item the user
// chooses. Separators and disabled items are left out. A search marks the items in their own
// attribute lists: "kIsMatchInMenuTree" on those that match, "kIsHiddenInMenuTree" on those
// the search hides; the marks go when the informer does. The menu must outlive the
// informer; the "chooseSelected" value and the filter are held by reference and may be null
// (no filter accepts every item). The tree view is the first registered viewer. Main thread
// only.
class UMenuTreeInformer : public GTreeInformer {
    QM_CLASS(UMenuTreeInformer, GTreeInformer)
public:
    static constexpr const char8* kMatchMark = "kIsMatchInMenuTree";
    static constexpr const char8* kHiddenMark = "kIsHiddenInMenuTree";
    static constexpr int32 kMenuTreeFlags = kEditsTitles | kNoDragMove;

    UMenuTreeInformer(UMenu* menu, UValue* chooseSelected);
    UMenuTreeInformer(const UMenuTreeInformer& other);
    UMenuTreeInformer& operator=(const UMenuTreeInformer&) = delete;
    // Removes both marks from every item of the tree.
    ~UMenuTreeInformer() override;

    [[nodiscard]] CmObject* clone() const override { return new UMenuTreeInformer(*this); }

    const char16* getTitle(CmObject* object) override;
    bool canHaveChildren(CmObject* object, GTreeEntry* parent) override;
    bool collectChildren(CmObject* object, CmContainer& objects, int32& hint) override;
    // False only for an item that the current search hides.
    bool acceptEntry(GTreeEntry* entry) override;
    // The open action (also a double click) chooses an item without sub-menu.
    bool beginEdit(GTreeEntry* entry, const URect& cell, int32 column, GViewer* viewer, int32 mode) override;
    // Enables "chooseSelected" exactly while an item without sub-menu is the current entry.
    void selectionChanged(GViewer* viewer, int32 message, CmObject* object) override;

    // Chooses the current entry of the tree view when it is an item without sub-menu.
    void chooseSelected();
    // Empty text shows every item; otherwise the tree expands and shows the items that match,
    // the items above them and everything below a matching item.
    void search(const char16* text);
    // The state of a freshly shown tree: collapsed, or all expanded with 3 groups or fewer;
    // the first checked item current, selected and scrolled into view.
    void showCurrent();
    UMenuItem* chosenItem() const { return m_chosenItem; }

    void setItemFilter(UMenuTreeItemFilter* filter);
    UMenuTreeItemFilter* getItemFilter() const { return m_filter; }

private:
    bool choose(UMenuItem* item);
    GTreeEntry* currentEntry() const;
    void closeViewerWindow();
    void removeMarks(const char8* mark);
    static void removeMarks(UMenu& menu, const char8* mark);
    void fillSearchList(UMenu& menu);
    bool applyVisibility(UMenu& menu, bool aboveMatched);
    void refresh();

    IPtr<UValue> m_chooseSelected;
    IPtr<UMenuTreeItemFilter> m_filter;
    UMenuItem* m_chosenItem = nullptr;
    UMenu* m_menu;
    IPtr<IObjectDescriptionList> m_searchList;
};

} // namespace Quillmark

#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "base/objects/attributes/FAttributeList.h"
#include "base/objects/object/CmObject.h"
#include "ui/application/menus/UMenuItemEntry.h"

namespace Quillmark {

class IMenuItemHolder;
class UMenu;
struct UKeyCode;

// One entry of a framework menu: a title, a name for paths, a mnemonic, state flags, an
// id unique among live items (the entry's command id in its platform menu) and an icon.
// The menu or menu bar that holds it is its parent; while the parent is shown the item
// has an entry in the parent's platform menu (kAttached) and pushes every change there.
// Main thread only.
class UMenuItem : public CmObject {
    QM_CLASS(UMenuItem, CmObject)
public:
    enum Flags : uint32 {
        kEnabled = 0x1,
        kChecked = 0x2,
        // On a menu: its entries are laid out in columns; on an item: it starts a column.
        kColumnBreak = 0x4,
        kHidden = 0x8,
        // Set on the menus of a disabled menu bar.
        kBarDisabled = 0x10,
        kAttached = 0x20,
        // Enabled and checked change only through the setters, never by asking the target.
        kStateFixed = 0x40,
        // A request to disable is refused unless kBarDisabled is set too.
        kKeepEnabled = 0x80,
        kNoTidy = 0x100,
        kNeverHidden = 0x200,
        kNoMnemonic = 0x400,
        kOwnsTarget = 0x800,
    };
    // Titles longer than this are cut to kCutTitleLength characters and "...".
    static constexpr int32 kMaxTitleLength = 100;
    static constexpr int32 kCutTitleLength = 96;

    // An item without kStateFixed starts enabled.
    explicit UMenuItem(const char16* title = nullptr, uint32 flags = 0, CmObject* icon = nullptr);
    // A copy with its own id, attribute list and icon reference, unattached and without
    // parent.
    UMenuItem(const UMenuItem& other);
    UMenuItem& operator=(const UMenuItem&) = delete;
    ~UMenuItem() override;

    tresult queryInterface(const FUID& iid, void** obj) override;

    static UMenuItem* cast(FUnknown* object);

    // Virtual operations of every item.
    virtual bool isSeparator() const { return false; }
    virtual UMenu* getSubMenu() { return nullptr; }
    virtual void setEnabled(bool enable);
    virtual void setChecked(bool) { }
    virtual CmObject* getIcon() const { return m_icon; }
    // Takes a reference to the new icon; the platform entry is not updated.
    virtual void setIcon(CmObject* icon) { m_icon = icon; }
    virtual bool setTarget(CmObject*, bool) { return false; }
    virtual CmObject* getTarget() const { return nullptr; }
    virtual void setKey(const UKeyCode&) { }
    virtual bool getKey(UKeyCode&) const { return false; }
    virtual bool canSelect() = 0;
    virtual bool select() { return false; }
    virtual void attach() = 0;
    virtual void detach() = 0;
    // The tag of a command item; 0 for other items.
    virtual int32 getTag() const { return 0; }
    virtual void setTag(int32) { }

    const String& getTitle() const { return m_title; }
    // Unchanged text does nothing; a title longer than kMaxTitleLength is cut.
    void setTitle(const char16* title);
    const String& getName() const { return m_name; }
    void setName(const char16* name) { m_name.assign(name ? name : u""); }
    char16 getMnemonic() const { return m_mnemonic; }
    void setMnemonic(char16 mnemonic);
    uint32 getFlags() const { return m_flags; }
    bool hasFlags(uint32 flags) const { return (m_flags & flags) == flags; }
    void setFlags(uint32 flags, bool on) { m_flags = on ? (m_flags | flags) : (m_flags & ~flags); }
    bool isEnabled() const { return m_flags & kEnabled; }
    bool isChecked() const { return m_flags & kChecked; }
    bool isHidden() const { return m_flags & kHidden; }
    bool isAttached() const { return m_flags & kAttached; }
    void setHidden(bool hide);
    int32 getId() const { return m_id; }

    IMenuItemHolder* getParent() const { return m_parent; }
    void setParent(IMenuItemHolder* parent) { m_parent = parent; }
    // The parent when it is a menu, else null.
    UMenu* getParentMenu() const;
    // The position in the parent menu; -1 when the parent is not a menu.
    int32 getIndexInParent() const;
    // Unchecks every entry of the parent menu, then checks this one.
    void checkExclusively();
    // The names from the top menu down joined by "/", with "/MainMenu/" in front when the
    // top menu belongs to a menu bar (then true). A level without name takes its
    // untranslated title (or its title) as name.
    bool getPath(String& path);

    // The named attributes, made on first use.
    FStringIDAttributeList& getAttributes() { return m_attributes; }

    // The item as other modules see it; borrowed.
    IMenuEntry* asEntry() { return &m_entry; }

protected:
    // Pushes a change of an attached item to the parent's platform menu (update code);
    // an entry the platform cannot update is removed and inserted again.
    void pushUpdate(int32 change);

private:
    UMenuItemEntry m_entry { *this };
    FStringIDAttributeList m_attributes;
    String m_title { u"" };
    String m_name { u"" };
    char16 m_mnemonic = 0;
    uint32 m_flags;
    int32 m_id;
    IMenuItemHolder* m_parent = nullptr;
    IPtr<CmObject> m_icon;
};

} // namespace Quillmark

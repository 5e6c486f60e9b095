#pragma once

#include "ui/application/menus/UMenuItem.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/window/IMenuCommand.h"

namespace Quillmark {

// The menu entry that does something: a target object, a tag that identifies the entry to
// the target, and a key shown beside the title. Before a menu opens the target is asked
// "MenuCanSelect"; when the user chooses the entry it is sent "MenuSelect" (both with
// "MenuItem" and "Tag"). An item whose title is kSeparatorTitle is a separator. Its tag
// and target are its IMenuCommand.
class UCommandMenuItem : public UMenuItem, public IMenuCommand {
    QM_CLASS(UCommandMenuItem, UMenuItem)
    QM_REFCOUNT_METHODS(UMenuItem)
public:
    static constexpr const char16* kSeparatorTitle = u"~-~";
    static constexpr const char8* kTagAttribute = "Tag";
    // The answers of "MenuCanSelect": selectable, and no opinion (the item keeps its state).
    static constexpr int32 kSelectable = 1;
    static constexpr int32 kNoOpinion = 100;

    UCommandMenuItem(const char16* title = nullptr, int32 tag = 0, CmObject* target = nullptr, CmObject* icon = nullptr,
        uint32 flags = 0);
    // A copy with a reference of its own to an owned target.
    UCommandMenuItem(const UCommandMenuItem& other);
    ~UCommandMenuItem() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return new UCommandMenuItem(*this); }
    [[nodiscard]] static UCommandMenuItem* newSeparator();

    bool isSeparator() const override;
    void setChecked(bool check) override;
    // Releases an owned old target; an owned new target is taken over, else borrowed.
    bool setTarget(CmObject* target, bool owned) override;
    CmObject* getTarget() const override { return m_target; }
    void setKey(const UKeyCode& key) override;
    bool getKey(UKeyCode& key) const override;
    // kStateFixed: the enabled bit; no target: false; else the target's "MenuCanSelect".
    bool canSelect() override;
    // Sends "MenuSelect" to the target; true with or without one.
    bool select() override;
    void attach() override { }
    void detach() override { }
    int32 getTag() const override { return m_tag; }
    void setTag(int32 tag) override { m_tag = tag; }

    // IMenuCommand
    int32 getCommandTag() override { return m_tag; }
    CmObject* getCommandTarget() override { return m_target; }

private:
    void releaseOwnedTarget();

    CmObject* m_target = nullptr;
    int32 m_tag;
    UKeyCode m_key;
};

} // namespace Quillmark

#pragma once

#include "base/core/string/String.h"
#include "extension/settings/assign/IKIV_UserAssignItem.h"
#include "extension/settings/console/KIV_SetupItem.h"

// The function of one key or touch-panel button in a user-assignable bank. Its item name is
// "UserAssign:Item"; it carries the name of its tree besides, answers that from getName and
// names its change messages with it, and posts them to the group of its bank, which it does
// not own.
class KIV_UserAssignableItem : public kiv_setup::IKIV_UserAssignItem, public KIV_SetupItem {
    QM_CLASS(KIV_UserAssignableItem, KIV_SetupItem)
    QM_REFCOUNT_METHODS(KIV_SetupItem)
public:
    KIV_UserAssignableItem(Quillmark::int32 messageGroup, const Quillmark::char8* name, Quillmark::int32 index,
        const Quillmark::char8* category, const Quillmark::char8* command, bool repeat,
        const Quillmark::char16* assignName);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    void getItemInterface(Quillmark::IPtr<kiv_setup::IKIV_SetupItem>& out) override;

    Quillmark::int32 getMessageGroup() override { return messageGroup(); }
    const Quillmark::char8* getName() override { return m_name.narrowText(); }
    const Quillmark::char8* getCategory() override { return m_category.narrowText(); }
    const Quillmark::char8* getCommand() override { return m_command.narrowText(); }
    bool getRepeat() override { return m_repeat; }
    Quillmark::int32 getIndex() override { return m_index; }
    const Quillmark::char16* getAssignName() override { return m_assignName.wideText(); }
    Quillmark::tresult setAssignment(const Quillmark::char8* category, const Quillmark::char8* command,
        bool repeat, const Quillmark::char16* assignName) override;

    // The empty element "item" with "index", "category", "command", "repeat" and
    // "assignName"; category and command go out as the UTF-8 they hold.
    bool writeXml(Quillmark::XmlStreamWriter& writer) override;

private:
    Quillmark::int32 m_index;
    Quillmark::String m_category;
    Quillmark::String m_command;
    Quillmark::String m_name;
    Quillmark::String m_assignName;
    bool m_repeat;
};

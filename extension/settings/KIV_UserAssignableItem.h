#pragma once

#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"
#include "extension/settings/IKIV_UserAssignItem.h"

namespace Quillmark {
class XmlStreamWriter;
}

// The function of one key or touch-panel button in a user-assignable bank. It carries the
// name of its tree, answers it from getName and names its change messages with it, and
// posts them to the group of its bank, which it does not own.
class KIV_UserAssignableItem : public kiv_setup::IKIV_UserAssignItem, public Quillmark::CmObject {
    QM_CLASS(KIV_UserAssignableItem, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    KIV_UserAssignableItem(Quillmark::int32 messageGroup, const Quillmark::char8* name, Quillmark::int32 index,
        const Quillmark::char8* category, const Quillmark::char8* command, bool repeat,
        const Quillmark::char16* assignName);
    ~KIV_UserAssignableItem() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    Quillmark::int32 getMessageGroup() override { return m_messageGroup; }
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
    bool writeXml(Quillmark::XmlStreamWriter& writer);

private:
    // joined with KIV_SetupItem: its message group, which an entry shares with its bank.
    Quillmark::int32 m_messageGroup;
    Quillmark::int32 m_index;
    Quillmark::String m_category;
    Quillmark::String m_command;
    Quillmark::String m_name;
    Quillmark::String m_assignName;
    bool m_repeat;
};

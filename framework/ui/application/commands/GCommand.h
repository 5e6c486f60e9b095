#pragma once

#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"
#include "ui/views/input/UKeyCode.h"

#include <vector>

namespace Quillmark {

// A named operation of the application: a category and a name (8-bit, compared
// case-sensitively), a title for menus and editors, an optional group and the default keys.
// Performing it sends a GAction of its category and name to the action receiver.
// Main thread only.
class GCommand : public CmObject {
    QM_CMOBJECT_CLASS(GCommand, CmObject)
public:
    enum Flags : uint32 {
        kEnabled = 0x1,
        // Set by every constructor; cleared for commands registered through the command
        // service.
        kApplicationCommand = 0x2,
        // The key command editor's "Store" column.
        kStoreMark = 0x4,
    };
    static constexpr uint32 kInitialFlags = kEnabled | kApplicationCommand;

    static constexpr const char8* kMenuSelect = "MenuSelect";
    static constexpr const char8* kMenuCanSelect = "MenuCanSelect";
    static constexpr const char8* kPerformAction = "PerformAction";
    static constexpr const char8* kKeyAttribute = "Key";
    static constexpr const char8* kActionAttribute = "Action";
    static constexpr const char8* kMenuItemAttribute = "MenuItem";
    static constexpr const char8* kCommandMenuItemAttribute = "CommandMenuItem";

    GCommand() = default;
    // Null texts read as empty. A command without title takes its translated name; a default
    // key with a non-zero key value becomes the first default key.
    GCommand(const char8* category, const char8* name, const char16* title, UKeyCode defaultKey,
        const char8* group);
    GCommand(const GCommand& other) = default;
    GCommand& operator=(const GCommand&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GCommand(*this); }
    // By name; a non-command compares as an empty name.
    int32 compare(const CmObject* other) const override;
    // "MenuSelect" performs with the message's "Key" and answers 1; "MenuCanSelect" answers 1
    // or -1 by canPerform.
    int32 handleMessage(FMessage& message) override;
    // A value switched to a non-zero value performs the command.
    void notify(CmObject* changed, int32 message) override;

    // 1 done, 0 nobody acted, -1 disabled or refused.
    virtual int32 perform(int32 keyValue);
    virtual bool canPerform(FMessage* message);
    // False for commands of other modules and for the built-in file and edit commands.
    virtual bool isApplicationCommand() const;

    // Enables the command unless it is an application command (force: always); answers
    // isApplicationCommand.
    bool setEnabledUnlessApplicationCommand(bool force);

    const String& getCategory() const { return m_category; }
    void setCategory(const char8* category) { m_category.assign(category ? category : ""); }
    const String& getName() const { return m_name; }
    void setName(const char8* name) { m_name.assign(name ? name : ""); }
    const String& getTitle() const { return m_title; }
    void setTitle(const char16* title) { m_title.assign(title ? title : u""); }
    const String& getGroup() const { return m_group; }
    uint32 getFlags() const { return m_flags; }
    void setFlags(uint32 flags) { m_flags = flags; }
    bool isEnabled() const { return m_flags & kEnabled; }
    void setEnabled(bool enabled) { m_flags = enabled ? (m_flags | kEnabled) : (m_flags & ~kEnabled); }

    int32 keyCount() const { return int32(m_keys.size()); }
    // An empty key beyond the end.
    UKeyCode keyAt(int32 index) const;
    void addKey(UKeyCode key) { m_keys.push_back(key); }
    // Removes the first default key equal to key.
    bool removeKey(UKeyCode key);

    // Makes this command the remembered command (the last one performed).
    void remember();
    static GCommand& rememberedCommand();

    // False for "Edit" / "Undo" and "Edit" / "Redo".
    static bool isAllowedInMacro(const char8* category, const char8* name);

private:
    String m_category { "" };
    String m_name { "" };
    String m_title { u"" };
    String m_group { "" };
    std::vector<UKeyCode> m_keys;
    uint32 m_flags { kInitialFlags };
};

} // namespace Quillmark

#pragma once

#include "base/core/string/String.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class GCommand;

// A named list of commands, which it owns. The command manager keeps its categories, and
// its groups, as GCommandCategory objects.
class GCommandCategory : public CmObject {
    QM_CMOBJECT_CLASS(GCommandCategory, CmObject)
public:
    // The title is the translated name.
    explicit GCommandCategory(const char8* name = nullptr);
    GCommandCategory(const GCommandCategory& other);
    GCommandCategory& operator=(const GCommandCategory&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GCommandCategory(*this); }
    // By name, case-sensitively.
    int32 compare(const CmObject* other) const override;

    const String& getName() const { return m_name; }
    const String& getTitle() const { return m_title; }

    int32 countCommands() const { return m_commands.count(); }
    GCommand* commandAt(int32 index) const;
    // The first command of that name, or null.
    GCommand* findCommand(const char8* name) const;
    int32 indexOfCommand(const char8* name) const;
    // Takes over the caller's reference.
    void addCommand(GCommand* command);
    // Releases the command.
    bool removeCommand(GCommand* command);
    void removeAllCommands() { m_commands.removeAll(); }

private:
    String m_name { "" };
    String m_title { u"" };
    CmArray m_commands;
};

} // namespace Quillmark

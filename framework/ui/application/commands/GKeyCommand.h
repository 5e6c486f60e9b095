#pragma once

#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"
#include "ui/views/input/UKeyCode.h"

namespace Quillmark {

// A key bound to a command by the command's category and name. Lookups by key use the key
// value of the normalised key code.
class GKeyCommand : public CmObject {
    QM_CMOBJECT_CLASS(GKeyCommand, CmObject)
public:
    GKeyCommand() = default;
    GKeyCommand(const char8* category, const char8* name, UKeyCode key);
    GKeyCommand(const GKeyCommand& other) = default;
    GKeyCommand& operator=(const GKeyCommand&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GKeyCommand(*this); }
    // Same category and name; the key is ignored.
    bool isEqual(const CmObject* other) const override;
    // Category first, then name, case-sensitively.
    int32 compare(const CmObject* other) const override;
    // The record of "Key Commands.bin": category, name, three key bytes.
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;

    // Stores the key; an upper-case letter is kept in lower case.
    void setKey(UKeyCode key);
    UKeyCode getKey() const { return m_key; }
    uint32 getKeyValue() const { return m_keyValue; }
    bool hasKey() const { return m_key.isBound(); }
    const String& getCategory() const { return m_category; }
    const String& getName() const { return m_name; }
    void setName(const char8* name) { m_name.assign(name ? name : ""); }
    bool isCommand(const ConstString& category, const ConstString& name) const;

private:
    UKeyCode m_key;
    uint32 m_keyValue { 0 };
    String m_category { "" };
    String m_name { "" };
};

} // namespace Quillmark

#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "base/objects/markup/INewXmlHandler.h"
#include "base/objects/object/CmObject.h"
#include "extension/settings/console/IKIV_SetupItem.h"

namespace Quillmark {
class XmlStreamWriter;
}

// The base of every console setting: its name, the section that created it and the
// receiver group of the messenger through which it announces its changes. Each setting
// checks and stores its own values, writes its own element of the setup file and reads it
// back through its setters, so a value the setter refuses is dropped there as well.
//
// While the section reads the setup file, it makes the item the parser's handler at the
// item's start tag; the item hands the parser back to the section at its own end tag.
class KIV_SetupItem : public Quillmark::CmObject, public Quillmark::INewXmlHandler {
    QM_CLASS(KIV_SetupItem, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    // Whether a change message carries the new value.
    enum class ChangeMessage { NameOnly,
        WithValue };

    // owner: the section that created the item, as the handler it hands the parser back to;
    // it outlives the item and may be null. A messageGroup of 0 creates a receiver group
    // that the item owns; another id is a container's group, which the item shares.
    explicit KIV_SetupItem(Quillmark::INewXmlHandler* owner, Quillmark::int32 messageGroup = 0);
    ~KIV_SetupItem() override;
    KIV_SetupItem(const KIV_SetupItem&) = delete;
    KIV_SetupItem& operator=(const KIV_SetupItem&) = delete;

    // Each item answers FUnknown and its typed interface, with the typed interface.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override = 0;

    // Stores the item's IKIV_SetupItem face in out, with a reference for out.
    virtual void getItemInterface(Quillmark::IPtr<kiv_setup::IKIV_SetupItem>& out) = 0;
    // Writes the item's element; true.
    virtual bool writeXml(Quillmark::XmlStreamWriter& writer) = 0;
    // Applies the attributes of the item's element (name and value texts in pairs, ended
    // by a null pointer); nothing here.
    virtual void readXmlAttributes(const Quillmark::char8** attributes);

    // INewXmlHandler: only the item's own end tag acts, handing the parser back to the owner.
    void startElement(Quillmark::INewXmlParser* parser, const Quillmark::char8* name,
        const Quillmark::char8** attributes) override;
    void endElement(Quillmark::INewXmlParser* parser, const Quillmark::char8* name) override;
    void characterData(Quillmark::INewXmlParser* parser, const Quillmark::char8* text,
        Quillmark::int32 length) override;
    void comment(Quillmark::INewXmlParser* parser, const Quillmark::char8* text) override;

    const Quillmark::char8* name() const { return m_name.narrowText(); }
    Quillmark::int32 messageGroup() const { return m_messageGroup; }
    Quillmark::INewXmlHandler* owner() const { return m_owner; }

    // The value text of the first attribute named name, or null.
    static const Quillmark::char8* findAttribute(const Quillmark::char8** attributes, const Quillmark::char8* name);
    // The first decimal integer in the attribute's text; 0 when it is missing or holds none.
    static Quillmark::int64 readInteger(const Quillmark::char8** attributes, const Quillmark::char8* name);
    // The first number in the attribute's text, a decimal comma read as a point; 0.0 when
    // it is missing or holds none.
    static double readFloat(const Quillmark::char8** attributes, const Quillmark::char8* name);

protected:
    void setName(const Quillmark::char8* name) { m_name.assign(name); }

    // One setter's change: refused (kResultFalse) unless accepted; a value equal to the
    // stored one is kept quietly; another is stored and announced. kResultOk otherwise.
    template<typename Value>
    Quillmark::tresult applyValue(Value& stored, Value value, bool accepted, ChangeMessage message)
    {
        if (!accepted)
            return Quillmark::kResultFalse;
        if (stored == value)
            return Quillmark::kResultOk;
        stored = value;
        if (message == ChangeMessage::WithValue)
            postChange(static_cast<Quillmark::int64>(value));
        else
            postChange();
        return Quillmark::kResultOk;
    }

    // Posts a message named after the item to its receiver group, delivered in the
    // messenger's next dispatch round; with a value, in the attribute "".
    void postChange() const;
    void postChange(Quillmark::int64 value) const;
    // The same with another name, for an object that answers a name other than its key.
    void postChangeNamed(const Quillmark::char8* messageName) const;

    // The item's empty element with one integer attribute.
    void writeIntegerElement(Quillmark::XmlStreamWriter& writer, const Quillmark::char8* attribute,
        Quillmark::int64 value) const;

private:
    void post(const Quillmark::char8* messageName, const Quillmark::int64* value) const;

    Quillmark::INewXmlHandler* m_owner;
    Quillmark::String m_name;
    Quillmark::int32 m_messageGroup;
    bool m_groupValid = false;
};

#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/templates/TDictionary.h"
#include "base/objects/markup/XmlHandler.h"
#include "extension/settings/console/KIV_SetupItem.h"

#include <string>

namespace Quillmark {
class IHostListValue;
class IHostServiceDirectory;
class XmlStreamWriter;
} // namespace Quillmark

class KIV_Setup;

// A section of the console setup: its settings by key, in the order the section made or
// took them, and its element of setup.xml. A unit section lists the shared settings of
// "Common" too, under the same keys, and reads them where the file has them, but leaves
// writing them to "Common".
//
// While setup.xml is read, the section is the parser's handler inside its element: it
// hands each element that names one of its keys to that setting, and the parser back to
// the setup at its own end tag.
class Model_Setup : public Quillmark::XmlHandler {
    QM_CLASS(Model_Setup, XmlHandler)
public:
    using Items = Quillmark::TDictionary<std::string, Quillmark::IPtr<KIV_SetupItem>>;

    const Quillmark::char8* name() const { return m_name.c_str(); }
    const Items& items() const { return m_items; }

    // INewXmlHandler: an element that names a key has its setting apply the attributes and
    // become the handler (a shared setting of a unit section only applies them); others are
    // skipped. The section's own end tag hands the parser back to the setup.
    void startElement(Quillmark::INewXmlParser* parser, const Quillmark::char8* name,
        const Quillmark::char8** attributes) override;
    void endElement(Quillmark::INewXmlParser* parser, const Quillmark::char8* name) override;

    // The setting of the key writes its element; nothing for an unknown key.
    virtual void writeItem(const Quillmark::char8* key, Quillmark::XmlStreamWriter& writer);
    // A new host list of the keys, in order, with a reference for out: kResultOk, or
    // kInvalidArgument when out or directory is missing or the host gives no list.
    virtual Quillmark::tresult listItemNames(Quillmark::IHostServiceDirectory* directory,
        Quillmark::IPtr<Quillmark::IHostListValue>* out);
    // The setting of the key with a reference for out, kResultOk; kResultFalse with out
    // untouched for an unknown key.
    virtual Quillmark::tresult getSetupItem(const Quillmark::char8* key,
        Quillmark::IPtr<kiv_setup::IKIV_SetupItem>& out);

    // The section's element with the settings it owns.
    void write(Quillmark::XmlStreamWriter& writer);
    // The setting of the key, or null; no reference is added.
    KIV_SetupItem* findItem(const Quillmark::char8* key) const;

protected:
    // common: the "Common" section, null for "Common" itself. Both outlive the section.
    Model_Setup(KIV_Setup& setup, Model_Setup* common, const Quillmark::char8* name);

    // Lists a new setting of this section under its name; a name already listed keeps
    // its first setting.
    void addItem(Quillmark::OPtr<KIV_SetupItem> item);
    // Lists the shared setting of "Common" under the same key.
    void shareItems(std::initializer_list<const Quillmark::char8*> keys);

private:
    KIV_Setup* m_setup;
    Model_Setup* m_common;
    std::string m_name;
    Items m_items;
};

#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/objects/markup/INewXmlHandler.h"

namespace Quillmark {
class FNPath;
}

namespace PRAM {

class PRAM_DataManager;

// The module's settings file "Setup.xml" in its settings folder: the serial port to open,
// the input block of each serial unit 1 to 24 and the chosen Dante virtual sound card and
// NCX-D names. load reads it into the parameter store (the text values set with
// notification); save writes the store anew through a temporary file that replaces the old
// one only when complete. Elements and attributes it does not know are ignored. Main
// thread only.
class PRAM_Setup final : public Quillmark::FObject, public Quillmark::INewXmlHandler {
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr const char16_t* kFileName = u"Setup.xml";
    // A larger setup file is not read (a line on the debugging output names it), nor one that
    // is not a regular file: the store keeps its defaults.
    static constexpr Quillmark::int64 kMaxFileSize = 1 << 20;

    // The store is not held; the manager sets it when it builds the object.
    explicit PRAM_Setup(PRAM_DataManager* dataManager);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Nothing when the file does not open; an XML error keeps what was read before it.
    void load();
    // Nothing when the file cannot be written; the old file then stays.
    void save();
    // The file's place; its folder is made when missing.
    static Quillmark::OPtr<Quillmark::FNPath> path();

    void startElement(Quillmark::INewXmlParser* parser, const Quillmark::char8* name,
        const Quillmark::char8** attributes) override;
    void endElement(Quillmark::INewXmlParser*, const Quillmark::char8*) override { }
    void characterData(Quillmark::INewXmlParser*, const Quillmark::char8*, Quillmark::int32) override { }
    void comment(Quillmark::INewXmlParser*, const Quillmark::char8*) override { }

private:
    PRAM_DataManager* m_dataManager;
};

} // namespace PRAM

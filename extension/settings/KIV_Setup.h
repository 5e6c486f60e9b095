#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/templates/TDictionary.h"
#include "base/modules/components/IPluginBase.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IPlugDevice.h"
#include "base/objects/markup/INewXmlHandler.h"
#include "extension/settings/console/IKIV_Setup.h"
#include "extension/settings/Model_Setup.h"

#include <atomic>
#include <string>

namespace Quillmark {
class FNPath;
}

// The console setup model, which the host makes from the class "VORDA-Setup" and keeps as
// the child of that name in its object tree: the sections "Common", "JMX-100" and "JLX-100"
// with every console setting. It reads setup.xml in the application's settings folder when
// it is made and writes it when the host terminates it; a new file replaces the old one only
// once it is complete. Main thread only.
class KIV_Setup final : public Quillmark::IPluginBase,
                        public kiv_setup::IKIV_Setup,
                        public Quillmark::IPlugDevice,
                        public Quillmark::INewXmlHandler {
public:
    static constexpr const Quillmark::char16* kFileName = u"setup.xml";
    static constexpr const Quillmark::char8* kRootName = "VORDA-Setup";
    // A larger file, or one that is not a regular file, is not read (a line on the debugging
    // output names it): the settings keep their defaults.
    static constexpr Quillmark::int64 kMaxFileSize = 16 * 1024 * 1024;

    // Builds the sections with their defaults and reads setup.xml; one reference for the
    // caller.
    KIV_Setup();
    // The same, reading the setup document from a stream in place of setup.xml (null: none).
    explicit KIV_Setup(Quillmark::IByteStream* document);
    KIV_Setup(const KIV_Setup&) = delete;
    KIV_Setup& operator=(const KIV_Setup&) = delete;

    // The path of setup.xml; its folder is made when missing.
    static Quillmark::OPtr<Quillmark::FNPath> settingsPath();

    // FUnknown, IPluginBase, IPlugDevice and IKIV_Setup; not INewXmlHandler.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    Quillmark::uint32 addRef() override;
    Quillmark::uint32 release() override;

    // Reads a whole setup document into the sections, as from setup.xml; true when it was
    // well-formed throughout (what came before a fault is kept).
    bool readSetup(Quillmark::IByteStream* document);
    // Writes the whole setup document; false for a null stream. A failed write is the
    // stream's to record.
    bool writeSetup(Quillmark::IByteStream* stream);

    // IPluginBase: keeps the host's service directory (null when the context has none);
    // terminate writes setup.xml and lets the sections go. kResultOk.
    Quillmark::tresult initialize(Quillmark::FUnknown* context) override;
    Quillmark::tresult terminate() override;

    // IKIV_Setup
    Quillmark::tresult getItemNames(const Quillmark::char8* section,
        Quillmark::IPtr<Quillmark::IHostListValue>& out) override;
    Quillmark::tresult getSetupItem(const Quillmark::char8* section, const Quillmark::char8* key,
        Quillmark::IPtr<kiv_setup::IKIV_SetupItem>& out) override;
    // Parses the document with the section as the first handler: kResultOk when it was
    // well-formed throughout.
    Quillmark::tresult readSection(const Quillmark::char8* section, Quillmark::IByteStream* stream) override;
    // kResultFalse when the file could not be written, or was refused at the start; the old
    // file then stays.
    Quillmark::tresult saveSetup() override;
    Quillmark::tresult writeItem(const Quillmark::char8* section, const Quillmark::char8* key,
        Quillmark::XmlStreamWriter& writer) override;

    // IPlugDevice: nothing of the setup goes into the host's stored state.
    const Quillmark::char8* getName() override { return nullptr; }
    void reset() override { }
    void loadState(Quillmark::FUnknown*) override { }
    void saveState(Quillmark::FUnknown*) override { }
    Quillmark::tresult open() override { return Quillmark::kResultOk; }
    Quillmark::tresult close() override { return Quillmark::kResultOk; }
    Quillmark::tresult edit() override { return Quillmark::kResultFalse; }
    void* getWindow() override { return nullptr; }
    bool isEnabled() override { return true; }
    bool isVisible() override { return true; }

    // INewXmlHandler: a section's start tag makes the section the parser's handler; other
    // elements at this level are skipped.
    void startElement(Quillmark::INewXmlParser* parser, const Quillmark::char8* name,
        const Quillmark::char8** attributes) override;
    void endElement(Quillmark::INewXmlParser*, const Quillmark::char8*) override { }
    void characterData(Quillmark::INewXmlParser*, const Quillmark::char8*, Quillmark::int32) override { }
    void comment(Quillmark::INewXmlParser*, const Quillmark::char8*) override { }

private:
    using Sections = Quillmark::TDictionary<std::string, Quillmark::IPtr<Model_Setup>>;

    ~KIV_Setup();

    void addSection(Quillmark::OPtr<Model_Setup> section);
    Model_Setup* findSection(const Quillmark::char8* name) const;
    void readSetupFile();
    // Parses stream with handler as the first handler; true when it was well-formed.
    static bool parse(Quillmark::INewXmlHandler* handler, Quillmark::IByteStream* stream);

    std::atomic<Quillmark::int32> m_refCount { 1 };
    Quillmark::OPtr<Quillmark::IHostServiceDirectory> m_serviceDirectory;
    Sections m_sections;
};

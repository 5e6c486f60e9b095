#include "extension/setup/JMU_UserAssignableSettingsFile.h"

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/objects/files/FFileSystem.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/FNReplacingWriter.h"
#include "base/objects/files/FStoredFiles.h"
#include "base/objects/markup/FXmlParser2.h"
#include "base/objects/markup/INewXmlHandler.h"
#include "base/objects/markup/INewXmlParser.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/xml/writer/XmlStreamWriter.h"
#include "extension/settings/console/IKIV_Setup.h"

#include <cstring>

using namespace Quillmark;

namespace JMU_HardwareSetup {

namespace {

// Checks a document without keeping anything of it: its root element's name.
class RootCheck final : public FObject, public INewXmlHandler {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit RootCheck(const char8* root)
        : m_root(root)
    {
    }

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<INewXmlHandler>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    void startElement(INewXmlParser*, const char8* name, const char8**) override
    {
        if (m_depth++ == 0)
            m_rootMatches = name && std::strcmp(name, m_root) == 0;
    }
    void endElement(INewXmlParser*, const char8*) override { --m_depth; }
    void characterData(INewXmlParser*, const char8*, int32) override { }
    void comment(INewXmlParser*, const char8*) override { }

    bool rootMatches() const { return m_rootMatches; }

private:
    const char8* m_root;
    int32 m_depth = 0;
    bool m_rootMatches = false;
};

// The whole file in memory, or null when it cannot be read or is longer than allowed.
OPtr<FMemoryStream> readWhole(const FNPath& path)
{
    FNFileSystem& files = FNFileSystem::instance();
    FNPath target(path);
    OPtr<FStream> stream = FStoredFiles::openBounded(files, target, UserAssignableSettingsFile::kMaxFileSize, "it is not read");
    if (!stream)
        return nullptr;
    const int64 size = files.getStreamSize(stream);
    OPtr<FMemoryStream> memory = adoptRef(new FMemoryStream);
    const bool read = memory->setSize(size) && stream->readRaw(memory->getData(), size) == size;
    files.closeStream(stream.take());
    if (!read)
        return nullptr;
    memory->rewind();
    return memory;
}

bool isSettingsDocument(const char8* root, FMemoryStream& document)
{
    OPtr<RootCheck> check = adoptRef(new RootCheck(root));
    OPtr<FXmlParser2> parser = adoptRef(new FXmlParser2(check.get()));
    const bool parsed = parser->parse(&document);
    document.rewind();
    return parsed && check->rootMatches();
}

} // namespace

const UserAssignableSettingsFile::Layout UserAssignableSettingsFile::kMasterUnit {
    "JMX-100", { "UserAssign", "Edit", "Automation", "Communication" }
};
const UserAssignableSettingsFile::Layout UserAssignableSettingsFile::kFaderUnits {
    "JLX-100", { "UserAssignJLU1", "UserAssignJLU2", "UserAssignJLU3" }
};

bool UserAssignableSettingsFile::load(const Layout& layout, kiv_setup::IKIV_Setup& setup, const FNPath& path)
{
    OPtr<FMemoryStream> document = readWhole(path);
    return document && loadDocument(layout, setup, *document);
}

bool UserAssignableSettingsFile::loadDocument(const Layout& layout, kiv_setup::IKIV_Setup& setup, FMemoryStream& document)
{
    if (!isSettingsDocument(layout.rootElement, document))
        return false;
    return setup.readSection(layout.rootElement, &document) == kResultOk;
}

bool UserAssignableSettingsFile::save(const Layout& layout, kiv_setup::IKIV_Setup& setup, const FNPath& path)
{
    FNReplacingWriter file(path);
    FStream* stream = file.stream();
    if (!stream)
        return false;
    {
        XmlStreamWriter writer(stream);
        writer.writeHeader(true);
        writer.startElement(layout.rootElement, 0);
        for (const char8* item : layout.items) {
            if (item)
                setup.writeItem(layout.rootElement, item, writer);
        }
        writer.endElement(layout.rootElement, false);
    }
    return file.commit();
}

} // namespace JMU_HardwareSetup

#include "extension/settings/KIV_Setup.h"

#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/FNReplacingWriter.h"
#include "base/objects/files/FStoredFiles.h"
#include "base/objects/markup/FXmlParser2.h"
#include "base/objects/markup/INewXmlParser.h"
#include "base/objects/streams/FStream.h"
#include "base/xml/writer/XmlStreamWriter.h"
#include "extension/settings/JLU_Setup.h"
#include "extension/settings/JMU_Setup.h"
#include "extension/settings/KIV_CommonSetup.h"

using namespace Quillmark;

KIV_Setup::KIV_Setup()
    : KIV_Setup(nullptr)
{
    readSetupFile();
}

KIV_Setup::KIV_Setup(IByteStream* document)
{
    OPtr<Model_Setup> common = adoptRef(new KIV_CommonSetup(*this));
    Model_Setup& shared = *common;
    addSection(std::move(common));
    addSection(adoptRef(new JMU_Setup(*this, shared)));
    addSection(adoptRef(new JLU_Setup(*this, shared)));
    if (document)
        readSetup(document);
}

KIV_Setup::~KIV_Setup()
{
    m_sections.removeAll();
    m_serviceDirectory = nullptr;
}

OPtr<FNPath> KIV_Setup::settingsPath()
{
    return adoptRef(new FNPath(kFileName, FNPath::kApplicationData, FPath::kFile, nullptr, true));
}

tresult KIV_Setup::queryInterface(const FUID& iid, void** obj)
{
    auto* base = static_cast<IPluginBase*>(this);
    if (answerInterface<FUnknown>(iid, base, obj) || answerInterface<IPluginBase>(iid, base, obj)
        || answerInterface<IPlugDevice>(iid, this, obj) || answerInterface<kiv_setup::IKIV_Setup>(iid, this, obj))
        return kResultOk;
    if (obj)
        *obj = nullptr;
    return kNoInterface;
}

uint32 KIV_Setup::addRef()
{
    return uint32(++m_refCount);
}

uint32 KIV_Setup::release()
{
    int32 count = --m_refCount;
    if (count == 0)
        delete this;
    return uint32(count);
}

tresult KIV_Setup::initialize(FUnknown* context)
{
    m_serviceDirectory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(context));
    return kResultOk;
}

tresult KIV_Setup::terminate()
{
    saveSetup();
    m_sections.removeAll();
    return kResultOk;
}

void KIV_Setup::addSection(OPtr<Model_Setup> section)
{
    if (!m_sections.contains(section->name()))
        m_sections.add(section->name(), IPtr<Model_Setup>(section.get()));
}

Model_Setup* KIV_Setup::findSection(const char8* name) const
{
    if (!name)
        return nullptr;
    for (const Sections::Association& entry : m_sections) {
        if (entry.key == name)
            return entry.value.get();
    }
    return nullptr;
}

tresult KIV_Setup::getItemNames(const char8* section, IPtr<IHostListValue>& out)
{
    Model_Setup* found = findSection(section);
    if (!found || !m_serviceDirectory)
        return kResultFalse;
    return found->listItemNames(m_serviceDirectory, &out);
}

tresult KIV_Setup::getSetupItem(const char8* section, const char8* key, IPtr<kiv_setup::IKIV_SetupItem>& out)
{
    Model_Setup* found = findSection(section);
    return found ? found->getSetupItem(key, out) : kResultFalse;
}

tresult KIV_Setup::readSection(const char8* section, IByteStream* stream)
{
    Model_Setup* found = findSection(section);
    if (!found || !stream)
        return kResultFalse;
    return parse(found, stream) ? kResultOk : kResultFalse;
}

tresult KIV_Setup::writeItem(const char8* section, const char8* key, XmlStreamWriter& writer)
{
    Model_Setup* found = findSection(section);
    if (!found)
        return kResultFalse;
    found->writeItem(key, writer);
    return kResultOk;
}

void KIV_Setup::startElement(INewXmlParser* parser, const char8* name, const char8**)
{
    Model_Setup* section = findSection(name);
    if (section && parser)
        parser->setHandler(section);
}

bool KIV_Setup::parse(INewXmlHandler* handler, IByteStream* stream)
{
    OPtr<FXmlParser2> parser = adoptRef(new FXmlParser2(handler));
    return parser->parse(stream);
}

// A missing, unreadable or oversized file leaves every setting at its default; a broken
// one keeps what was read before the fault. What is not a regular file is not waited on.
void KIV_Setup::readSetupFile()
{
    OPtr<FNPath> path = settingsPath();
    FNFileSystem& fileSystem = FNFileSystem::instance();
    OPtr<FStream> stream = FStoredFiles::openBounded(fileSystem, *path, kMaxFileSize, "the defaults are used");
    if (!stream)
        return;
    readSetup(stream);
    fileSystem.closeStream(stream.take());
}

// The new file goes beside the old one and takes its place only once it is whole, so a
// failure leaves the previous settings readable. A file that was refused at the start is
// the user's, and stays (the writer says so).
tresult KIV_Setup::saveSetup()
{
    OPtr<FNPath> path = settingsPath();
    FNReplacingWriter file(*path);
    FStream* stream = file.stream();
    if (!stream)
        return kResultFalse;
    writeSetup(stream);
    return file.commit() ? kResultOk : kResultFalse;
}

bool KIV_Setup::readSetup(IByteStream* document)
{
    return document && parse(this, document);
}

bool KIV_Setup::writeSetup(IByteStream* stream)
{
    if (!stream)
        return false;
    XmlStreamWriter writer(stream);
    writer.writeHeader(true);
    writer.startElement(kRootName, 0);
    for (const Sections::Association& entry : m_sections)
        entry.value->write(writer);
    writer.endElement(kRootName, true);
    return true;
}

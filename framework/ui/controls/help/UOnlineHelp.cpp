/*
 * Keeps the process-wide online help: a map from locators to topics, the list of help files that
 * hold them, and a list of documents for a menu. A load call has to fill the map and the file list
 * before showHelp can open anything; showHelp looks up the locator, splits the file index off the
 * topic and gives path and topic to the browser. Documents go through the shell instead, either
 * from the menu, whose tags are list indexes, or by name. Help files and documents opened by name
 * use the UI language's variant when it exists.
 */
#include "ui/controls/help/UOnlineHelp.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/core/runtime/Alert.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FStoredFiles.h"
#include "base/objects/markup/FXmlParser2.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/text/CmString.h"
#include "base/objects/text/FLanguage.h"
#include "base/objects/text/TranslatableText.h"
#include "base/runtime/messages/FMessage.h"
#include "platform/system/DebugOutput.h"
#include "ui/application/controller/UController.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/controls/help/DocumentationReader.h"
#include "ui/controls/help/GHTMLBrowser.h"
#include "ui/controls/help/HelpMapReader.h"
#include "ui/controls/help/UDocumentationEntry.h"

#include <algorithm>
#include <string>

namespace Quillmark {

namespace {

// Null until makeInstance is first called, and again after releaseInstance. It holds a reference
// of its own.
UOnlineHelp* g_onlineHelp = nullptr;

TranslatableText helpText { u"Help" };
TranslatableText documentationText { u"Documentation" };
TranslatableText manualMissingText { u"Could not find the manual !\n" };
TranslatableText pdfViewerMissingText { u"Could not find Acrobat Reader. Help cannot be displayed." };

const FFileType& helpFileType()
{
    static const FFileType type(u"Help File", u"chm ", u"chm", u"chm", nullptr, nullptr);
    return type;
}

const FFileType& pdfFileType()
{
    static const FFileType type(u"PDF File", u"PDF ", u"pdf", u"pdf", nullptr, nullptr);
    return type;
}

bool releaseOnlineHelp(OneTimeProcedure&)
{
    UOnlineHelp::releaseInstance();
    return true;
}

OneTimeProcedure onlineHelpTermProcedure { false, releaseOnlineHelp, "UOnlineHelp", 50 };

bool isUsEnglish(const char8* code)
{
    return ConstString(code).compare(ConstString("us")) == 0;
}

const char8* uiLanguageCode()
{
    return FLanguage::languageCode(FLanguage::uiLanguageIndex());
}

// The file name in folder with the type's extension appended.
OPtr<FNPath> typedFile(const ConstString& name, const FNPath& folder, const FFileType& type)
{
    // "manual_de" with the PDF type becomes "manual_de.pdf". The extension is added without
    // looking for one in the name, so callers pass names that lack it.
    String fileName(name);
    fileName.append(u".").append(type.getExtension());
    return adoptRef(new FNPath(fileName.wideText(), folder, FPath::kFile));
}

// The path as the user knows it.
String helpDisplayPath(const FNPath& path)
{
    std::string native;
    path.getNativePath(native);
    String text;
    text.assignUtf8(native.c_str());
    return text;
}

bool helpFileExists(FNPath* path)
{
    return FNFileSystem::instance().exists(path);
}

// "[n]" at the start of a mapped topic names the help file; the bracket part goes, a
// missing number counts as 0, and a topic without "]" stays as it is.
int32 takeFileIndex(String& topic)
{
    int32 index = 0;
    if (!topic.startsWith(ConstString("[")))
        return index;
    int32 close = topic.findNext(0, u']');
    if (close < 0)
        return index;
    // In "[2]intro" the number is read from position 1 and gives 2; the bracket closes at 2, so
    // three characters go and "intro" stays. The index is not checked against the file list here,
    // which showHelp does.
    if (!topic.scanInt32(index, 1, false))
        index = 0;
    topic.remove(0, close + 1);
    return index;
}

} // namespace

UOnlineHelp::UOnlineHelp()
{
    m_helpFiles.setOwnership(CmContainer::kOwned);
    m_documentation.setOwnership(CmContainer::kOwned);
}

// The copy refers to the same help map and does not become the process-wide instance.
UOnlineHelp::UOnlineHelp(const UOnlineHelp& other)
    : CmObject(other)
    , m_helpFolder(other.m_helpFolder)
    , m_helpMap(other.m_helpMap)
    , m_helpFiles(other.m_helpFiles)
    , m_documentation(other.m_documentation)
{
}

UOnlineHelp::~UOnlineHelp()
{
    // Only the registered object clears the registration, so destroying a copy leaves the views'
    // help in place.
    if (viewHelp() == this)
        setViewHelp(nullptr);
}

UOnlineHelp* UOnlineHelp::instance()
{
    return g_onlineHelp;
}

void UOnlineHelp::releaseInstance()
{
    // The global is cleared while this pointer still holds the object, so instance() already
    // answers null when the object is destroyed at the end of the scope.
    OPtr<UOnlineHelp> help = adoptRef(g_onlineHelp);
    g_onlineHelp = nullptr;
}

const char16* UOnlineHelp::helpTitle()
{
    return helpText.get();
}

UOnlineHelp& UOnlineHelp::makeInstance()
{
    if (!g_onlineHelp) {
        g_onlineHelp = new UOnlineHelp;
        // Registered with the views only on creation; the destructor takes it back.
        setViewHelp(g_onlineHelp);
    }
    return *g_onlineHelp;
}

bool UOnlineHelp::load()
{
    // The instance is made even when the load then fails. Help buttons find a help object in that
    // case, and showHelp reports the missing manual.
    UOnlineHelp& help = makeInstance();
    UController* controller = UController::instance();
    if (!controller)
        return false;
    FNPath folder(u"Help", controller->getModuleFolder(), FPath::kFolder);
    return help.readHelpMap(FNPath(u"help map.txt", folder, FPath::kFile));
}

bool UOnlineHelp::load(const FNPath& helpMapFile)
{
    return makeInstance().readHelpMap(helpMapFile);
}

bool UOnlineHelp::readHelpMap(const FNPath& helpMapFile)
{
    OPtr<FNPath> file = adoptRef(new FNPath(helpMapFile));
    OPtr<FStream> stream
        = FStoredFiles::openBounded(FNFileSystem::instance(), *file, kMaxHelpFileBytes, "it is not read", FFileSystem::kRead);
    // Leaving here keeps the folder and map of an earlier load, as nothing has been changed yet.
    if (!stream)
        return false;
    m_helpFolder = helpMapFile;
    // The path of the map file loses its last part, so help files are looked for beside the map.
    m_helpFolder.ascend();
    m_helpMap = adoptRef(new CmHashDictionary(kHelpMapBuckets));
    m_helpMap->setOwnership(CmContainer::kOwned);
    bool complete = HelpMapReader::read(*stream, *m_helpMap, m_helpFiles);
    FNFileSystem::instance().closeStream(stream.take());
    // Needs the folder and the file names set above. It runs after an incomplete read too, since
    // what was read stays in use.
    useLanguageHelpFiles();
    return complete;
}

void UOnlineHelp::useLanguageHelpFiles()
{
    const char8* code = uiLanguageCode();
    if (isUsEnglish(code))
        return;
    for (CmObject* item : m_helpFiles) {
        auto* name = static_cast<CmString*>(item);
        String languageName(*name);
        languageName.append("_").append(code);
        // With code "de", "manual" turns into "manual_de" if "manual_de.chm" is in the help
        // folder, else it keeps its name. The name changes in place, so the file indexes in the
        // topics stay right.
        if (helpFileExists(typedFile(languageName, m_helpFolder, helpFileType())))
            name->assign(languageName);
    }
}

// The index must be in range, because the name is used without a null test; showHelp clamps it
// first. "manual.html" is taken as it stands, while "manual" becomes "manual.chm".
OPtr<FNPath> UOnlineHelp::helpFilePath(int32 index) const
{
    auto* name = static_cast<CmString*>(m_helpFiles.at(index));
    OPtr<FNPath> path = adoptRef(new FNPath(name->wideText(), m_helpFolder, FPath::kFile));
    String extension;
    if (path->getExtension(extension))
        return path;
    return typedFile(*name, m_helpFolder, helpFileType());
}

// A locator found in the map opens its topic. One that is not found opens the help file only if it
// is "toc" or "index", and otherwise the answer is false without an alert.
bool UOnlineHelp::showHelp(const char8* locator)
{
    String locatorText(locator ? locator : "");
    UController* controller = UController::instance();
    // With exactly these modifier keys held, the locator itself is shown and no help is opened,
    // which tells which locator a control carries.
    if (controller && controller->getModifierState() == kLocatorModifiers) {
        String text(u"Help Locator: ");
        text.append(locatorText);
        showAlert(text.wideText());
        return true;
    }
    // Besides telling the user, this guarantees at least one file for the clamp below, whose upper
    // bound would be -1 with an empty list.
    if (m_helpFiles.isEmpty()) {
        showAlert(manualMissingText.get());
        return false;
    }
    OPtr<CmString> key = adoptRef(new CmString(locatorText));
    CmObject* mapped = m_helpMap ? m_helpMap->getValue(key) : nullptr;
    String topic(mapped ? String(*static_cast<CmString*>(mapped)) : locatorText);
    int32 index = mapped ? takeFileIndex(topic) : 0;
    // With three files, a topic of "[7]x" uses index 2, the last one.
    index = std::clamp(index, 0, m_helpFiles.count() - 1);
    OPtr<FNPath> helpFile = helpFilePath(index);
    bool contents = !mapped && (locatorText == "toc" || locatorText == "index");
    if (!mapped && !contents)
        return false;
    String extension;
    helpFile->getExtension(extension);
    // Names listed without an extension end here too, since helpFilePath gave them this one. The
    // user sees no alert, only the debug output gets a line.
    if (extension.compare(helpFileType().getExtension(), ConstString::kIgnoreCase) == 0) {
        String report(u"Online help: no viewer for compiled help, not available: ");
        report.append(helpDisplayPath(*helpFile)).append(u"\n");
        report.toMultiByte(kCodePageUtf8);
        platform::debugOutput(report.narrowText());
        return false;
    }
    // "toc" and "index" pass null for the topic, so the file is opened without one.
    return GHTMLBrowser::makeInstance().openFile(*helpFile, mapped ? topic.wideText() : nullptr);
}

bool UOnlineHelp::loadDocumentation(const FNPath* description, IDocumentationCondition* condition)
{
    // The first load that yields documents is final: later calls answer false without reading the
    // file, whatever description they name.
    if (!m_documentation.isEmpty() || !description)
        return false;
    OPtr<FNPath> file = adoptRef(new FNPath(*description));
    OPtr<FStream> stream
        = FStoredFiles::openBounded(FNFileSystem::instance(), *file, kMaxHelpFileBytes, "it is not read", FFileSystem::kRead);
    if (!stream)
        return false;
    FNPath folder(*description);
    folder.ascend();
    OPtr<DocumentationReader> reader = adoptRef(new DocumentationReader(m_documentation, folder, condition));
    OPtr<FXmlParser2> parser = adoptRef(new FXmlParser2(reader));
    bool parsed = parser->parse(stream);
    FNFileSystem::instance().closeStream(stream.take());
    // A failed parse may have added some documents already. Dropping them avoids half a menu and
    // lets a later call try again.
    if (!parsed)
        m_documentation.removeAll();
    return parsed;
}

OPtr<UMenu> UOnlineHelp::createDocumentationMenu(const FNPath* description, IDocumentationCondition* condition)
{
    // The result is ignored because false also means that documents are loaded already; the list
    // itself decides.
    loadDocumentation(description, condition);
    if (m_documentation.isEmpty())
        return nullptr;
    OPtr<UMenu> menu = adoptRef(new UMenu(documentationText.get()));
    for (int32 i = 0; i < m_documentation.count(); ++i) {
        auto* entry = static_cast<UDocumentationEntry*>(m_documentation.at(i));
        // The tag is the plain index into the documentation list, and handleMessage uses it as
        // such.
        menu->addCommandItem(entry->getTitle().wideText(), i, this);
    }
    return menu;
}

int32 UOnlineHelp::handleMessage(FMessage& message)
{
    if (!message.isMessage("MenuSelect"))
        return 0;
    auto tag = static_cast<int32>(message.getInt(UCommandMenuItem::kTagAttribute));
    CmObject* item = m_documentation.at(tag);
    // Answers 1 even for a tag that fits no document, so every "MenuSelect" sent here counts as
    // handled.
    if (!item || !item->isTypeOf("UDocumentationEntry", true))
        return 1;
    FNPath* document = static_cast<UDocumentationEntry*>(item)->getPath();
    // An entry without a path and a document the shell cannot open give the same alert.
    if (!document || !FNFileSystem::instance().shellOpen(*document))
        showAlert(manualMissingText.get());
    return 1;
}

// For "manual" and code "de" this tries "manual_de.pdf" and then "manual.pdf"; for "us" only the
// latter. With checkOnly it just tells whether one of them exists, with no alert and nothing
// opened.
bool UOnlineHelp::openDocument(const char16* name, const FNPath* folder, bool checkOnly)
{
    UController* controller = UController::instance();
    // The controller is needed only for the default folder, so a caller that names a folder can do
    // without it.
    if (!name || (!folder && !controller))
        return false;
    FNPath documents = folder ? *folder : FNPath(u"documentation", controller->getModuleFolder(), FPath::kFolder);
    const char8* code = uiLanguageCode();
    String fileName(name);
    if (!isUsEnglish(code))
        fileName.append("_").append(code);
    OPtr<FNPath> path = typedFile(fileName, documents, pdfFileType());
    if (!helpFileExists(path) && !isUsEnglish(code))
        path = typedFile(ConstString(name), documents, pdfFileType());
    if (!helpFileExists(path)) {
        if (!checkOnly) {
            String text(manualMissingText.get());
            // The path shown is the last one tried, which is the name without a language code.
            text.append(helpDisplayPath(*path));
            showAlert(text.wideText());
        }
        return false;
    }
    if (checkOnly)
        return true;
    if (FNFileSystem::instance().shellOpen(*path))
        return true;
    // The file was found above, so a failed open is put down to a missing viewer.
    showAlert(pdfViewerMissingText.get());
    return false;
}

} // namespace Quillmark

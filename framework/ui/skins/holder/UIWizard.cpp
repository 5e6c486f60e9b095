/*
 * Holds a skin description, loads it from files, archives, resources or text, and tracks which
 * holder is current. A full load parses the source and ends in keepLoaded(), which settles the
 * default scheme and passes the description to replaceDescription() for its presets, load actions
 * and cursors. The text functions and a merging resource load add to the description already held
 * instead. Process-wide hooks installed by the constructor answer conditions and named colours
 * through the current holder, so changing that holder changes their answers.
 */
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/holder/UIWizardBitmapSource.h"
#include "ui/skins/holder/UIWizardControlPopups.h"
#include "ui/skins/holder/UIWizardScriptSkin.h"
#include "ui/skins/holder/ValueDefineStore.h"

#include "base/archives/resources/FResourceArchive.h"
#include "base/archives/vfs/FVFileSystem.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/FPath.h"
#include "base/objects/files/FStoredFiles.h"
#include "base/objects/files/PlatformResource.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/text/TranslationTable.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/graphics/skin/USkinReloadListener.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/description/UIDescriptionReader.h"
#include "ui/skins/elements/structure/UITemplateElement.h"
#include "ui/skins/holder/BuiltInControlClasses.h"
#include "ui/skins/model/UIRootElement.h"
#include "ui/skins/registry/BuiltInViewClasses.h"
#include "ui/skins/syntax/SkinOptions.h"
#include "ui/views/scheme/UScheme.h"

#include <cstring>
#include <new>

namespace Quillmark {

namespace {

// Made by instance(). It is cleared by the destructor, after which instance() makes a new one.
UIWizard* globalHolder = nullptr;
// A plain pointer that holds no reference: whoever sets it must keep the holder alive, and the
// destructor clears it.
UIWizard* currentHolder = nullptr;
// The holders alive: the condition test of variants is installed while there is one.
int32 livingHolders = 0;

bool isXmlFile(const FPath& path)
{
    String name(path.getName());
    int32 length = name.length();
    // There must be a character before the extension: "a.xml" with 5 characters passes, a bare
    // ".xml" with 4 does not. Case is ignored.
    return length > 4 && ConstString(name.narrowText() + length - 4).compare(ConstString(".xml"), ConstString::kIgnoreCase) == 0;
}

bool isArchiveFile(const FPath& path)
{
    String name(path.getName());
    // The extension is taken from the archive's own file type and given its dot, so the test
    // follows that type if it changes.
    String extension(".");
    extension.append(FResourceArchive::fileType().getExtension());
    int32 length = name.length();
    int32 wanted = extension.length();
    return length > wanted
        && ConstString(name.narrowText() + length - wanted).compare(extension, ConstString::kIgnoreCase) == 0;
}

// The path an include names, read through the including file's source: a folder part
// that does not begin with a backslash is taken below the including file's folder; a bare
// name or one beginning with a backslash is taken from the source's root.
OPtr<FPath> includePath(const FPath& including, const FPath& include)
{
    // With an including folder "\parts\", an include of folder "sub\" and name "a.xml" becomes
    // "\parts\sub\a.xml". The bare name "a.xml" becomes "\a.xml", and the folder "\shared\" gives
    // "\shared\a.xml" wherever the including file lies.
    String folder(include.getFolder());
    String text;
    if (!folder.isEmpty() && folder.narrowText()[0] != '\\')
        text = including.getFolder();
    else if (folder.isEmpty() || folder.narrowText()[0] != '\\')
        text = "\\";
    text.append(folder);
    text.append(include.getName());
    text.toWideString();
    return adoptRef(new FPath(text.wideText(), FPath::kFile));
}

} // namespace

UIWizard::UIWizard()
{
    ++livingHolders;
    // A new holder takes the place only when it is empty; code that wants it current otherwise
    // calls setCurrent().
    if (!currentHolder)
        currentHolder = this;
    // Variants in the element tree are decided by the current holder.
    UIElement::setConditionTest([](const char8* condition) {
        // While the test is installed but no holder is current, a condition counts as not met.
        UIWizard* holder = UIWizard::current();
        return holder && holder->evaluateCondition(condition, nullptr);
    });
    // The language choice adds its skin define ("Language:Asia") to the current holder.
    TranslationTable::setSkinDefineHook([](const char8* name) {
        if (UIWizard* holder = UIWizard::current())
            holder->define(name);
    });
    // Bitmaps that name a skin resource are found in the current holder's description.
    UIWizardBitmapSource::install();
    // So are the colours made by name.
    UColor::setNamedColorLookup([](const char8* name, UColor& color) {
        UIWizard* holder = UIWizard::current();
        // getDescription() makes an empty description when there is none, so its result needs no
        // null test.
        return holder && holder->getDescription()->findColor(name, color);
    });
    // Controls open their popup templates through the current holder.
    UIWizardControlPopups::install();
    // The scripts' "Skin" object reads and extends the current holder's description.
    UIWizardScriptSkin::install();
    BuiltInControlClasses::registerAll();
    BuiltInViewClasses::registerAll();
}

// The copy shares the other holder's description object: a merge through one shows in both until
// either replaces its own. The hooks are not installed again, as the holder copied from is alive
// and they are therefore in place.
UIWizard::UIWizard(const UIWizard& other)
    : CmObject(other)
    , m_description(other.m_description)
    , m_errorText(other.m_errorText)
    , m_errorContext(other.m_errorContext)
    , m_symbols(other.m_symbols)
    , m_variables(other.m_variables)
{
    ++livingHolders;
    if (!currentHolder)
        currentHolder = this;
}

UIWizard::~UIWizard()
{
    // The place is left empty and not passed to another living holder; it stays so until
    // setCurrent() or the next holder made.
    if (currentHolder == this)
        currentHolder = nullptr;
    if (globalHolder == this)
        globalHolder = nullptr;
    // Without a holder every condition counts again and no colour comes from a skin, as
    // before the first one.
    if (--livingHolders == 0) {
        UIElement::setConditionTest(nullptr);
        UColor::setNamedColorLookup(nullptr);
    }
}

UIWizard& UIWizard::instance()
{
    if (!globalHolder)
        globalHolder = new UIWizard;
    return *globalHolder;
}

void UIWizard::releaseInstance()
{
    if (globalHolder)
        globalHolder->release();
}

UIWizard* UIWizard::current() { return currentHolder; }

void UIWizard::setCurrent(UIWizard* holder) { currentHolder = holder; }

int32 UIWizard::handleMessage(FMessage& message)
{
    if (!message.isMessage("ReloadDescription"))
        return CmObject::handleMessage(message);
    reloadDescription();
    // The message counts as handled whether or not the reload succeeded.
    return 1;
}

UIDescription* UIWizard::getDescription()
{
    // Made on first use, so callers get an empty description rather than null, even after
    // setDescription(nullptr).
    if (!m_description)
        m_description = adoptRef(new UIDescription);
    return m_description;
}

void UIWizard::setDescription(UIDescription* description)
{
    if (description)
        replaceDescription(description);
    else
        m_description = nullptr;
}

void UIWizard::addTemplate(UIElement* element)
{
    // The call takes the element over in either case: it joins the template tree, or is deleted
    // when there is no description. In the second case the caller's pointer is dangling
    // afterwards.
    if (m_description && element)
        m_description->getRoot()->getTemplates()->addChild(element);
    else
        delete element;
}

void UIWizard::replaceDescription(UIDescription* description)
{
    // The old presets go before the new ones are loaded. Setting the same description again skips
    // the removal.
    if (m_description && m_description != description)
        m_description->removePresets();
    // Stored before the load steps run, so that whatever asks this holder for its description
    // during them gets the new one.
    m_description = description;
    description->loadPresets();
    description->runOnLoad();
    description->loadCursors();
}

void UIWizard::resetDefaultScheme() const
{
    if (!SkinOptions::isSet(SkinOptions::kResetScheme))
        return;
    if (UScheme* scheme = getDefaultScheme())
        scheme->resetToSystem();
}

IPtr<UIDescription> UIWizard::readDescription(FFileSystem* source, const FPath& file, int32 depth)
{
    // The outermost file has depth 0 and its includes depth 1. The limit ends files that include
    // each other in a circle, and the null it returns makes the whole load fail.
    if (depth >= kMaxIncludeDepth)
        return nullptr;
    FPath location(file);
    OPtr<FStream> stream
        = FStoredFiles::openBounded(*source, location, UIDescription::kMaxTextFileBytes, "it is not read", FFileSystem::kRead);
    if (!stream)
        return nullptr;
    IPtr<UIDescription> description;
    {
        // The reader reads from the stream, so this block ends its life before the stream is
        // closed below.
        UIDescriptionReader reader(stream, source);
        if (reader.parse(this))
            description = adoptRef(reader.takeDescription(false));
        // Cleared first, so that a clean parse does not keep the texts of an earlier load.
        m_errorText = "";
        m_errorContext = "";
        if (reader.getError()) {
            m_errorText = reader.getErrorText();
            reader.appendErrorLine(m_errorContext);
        }
    }
    source->closeStream(stream.take());
    if (!description)
        return nullptr;
    description->setSource(source, &location);
    if (SkinOptions::isSet(SkinOptions::kFollowIncludes)) {
        CmArray includes(0, 10);
        includes.setOwnership(CmContainer::kOwned);
        description->getIncludes(includes);
        // Reading an include overwrites both texts, so those of this file are saved and put back
        // after the loop. When an include fails, the early return skips that, and the include's
        // own error remains for the caller.
        String errorText(m_errorText);
        String errorContext(m_errorContext);
        for (CmObject* include : includes) {
            // Each include is resolved against the file that names it, not against the outermost
            // one.
            IPtr<UIDescription> included = readDescription(source, *includePath(location, *static_cast<FPath*>(include)), depth + 1);
            if (!included)
                return nullptr;
            description->merge(included.take());
        }
        // The texts stay those of the outermost file.
        m_errorText = errorText;
        m_errorContext = errorContext;
    }
    // Done once, by the outermost call, when the templates of all the includes have been merged
    // in.
    if (depth == 0)
        description->resolveTemplates();
    return description;
}

bool UIWizard::loadFromPath(const FPath& path)
{
    FNPath native(path);
    if (!FNFileSystem::instance().exists(&native)) {
        String text;
        path.getFullPath(text);
        m_errorText = "Skin file \n\n'";
        m_errorText.append(text);
        m_errorText.append("'\n\nnot found");
        return false;
    }
    OPtr<FPath> skinFile;
    OPtr<FVFileSystem> source;
    if (!resolveLocation(path, source, skinFile))
        return false;
    if (!source->isValid()) {
        m_errorText = "Invalid Skin File!";
        return false;
    }
    return keepLoaded(readDescription(source, *skinFile, 0));
}

// Splits a skin path into a file source and a path inside it. For "skins\dark.xml" the source is
// the folder "skins" and the file "\dark.xml", so includes are found below that folder. An archive
// is itself the source, and its file is "\skin.xml".
bool UIWizard::resolveLocation(const FPath& path, OPtr<FVFileSystem>& source, OPtr<FPath>& file)
{
    FNPath native(path);
    if (isXmlFile(path)) {
        FNPath folder(native);
        folder.ascend();
        String name(u"\\");
        name.append(path.getName());
        name.toWideString();
        source = adoptRef(new FVFileSystem(&folder, true));
        file = adoptRef(new FPath(name.wideText(), FPath::kFile));
        return true;
    }
    if (isArchiveFile(path)) {
        source = adoptRef(new FVFileSystem(&native, true));
        file = adoptRef(new FPath(u"\\skin.xml", FPath::kFile));
        return true;
    }
    return false;
}

bool UIWizard::isSkinFile(const FPath& path) { return isXmlFile(path) || isArchiveFile(path); }

bool UIWizard::loadFromArchive(PlatformResource& resource)
{
    OPtr<FMemoryStream> stream = adoptRef(resource.load());
    if (!stream)
        return false;
    OPtr<FResourceArchive> archive = adoptRef(new FResourceArchive(stream.get()));
    if (!archive->open())
        return false;
    // The archive stays open as the description's source: its bitmaps load when first asked
    // for.
    IPtr<UIDescription> description = readDescription(archive, FPath(u"skin.xml", FPath::kFile), 0);
    return keepLoaded(description);
}

bool UIWizard::loadFromResource(PlatformResource& resource, bool merge)
{
    OPtr<FMemoryStream> stream = adoptRef(resource.load());
    if (!stream)
        return false;
    // The reader gets no file source here, in contrast to readDescription(), which passes one and
    // records it in the description.
    UIDescriptionReader reader(stream.get(), nullptr);
    bool parsed = reader.parse(this);
    m_errorText = reader.getErrorText();
    m_errorContext = "";
    if (reader.getError())
        reader.appendErrorLine(m_errorContext);
    IPtr<UIDescription> description = parsed ? adoptRef(reader.takeDescription(true)) : nullptr;
    // A failed merge gives the default scheme the current description's scheme back too.
    if (!merge || !description)
        return keepLoaded(description);
    // A merge bypasses keepLoaded(), so the default scheme is not reset and replaceDescription()
    // is not run.
    if (m_description)
        m_description->merge(description.take());
    else
        m_description = description;
    return true;
}

IPtr<UIDescription> UIWizard::parseText(const char8* text, int32 length, bool recordErrors)
{
    if (!text)
        return nullptr;
    // A negative length means that the text ends with a null character and is measured here.
    UIDescriptionReader reader(text, length < 0 ? static_cast<int32>(std::strlen(text)) : length);
    bool parsed = reader.parse(this);
    // With recordErrors false, the error texts of the last recorded load stay as they are.
    if (recordErrors) {
        m_errorText = reader.getErrorText();
        m_errorContext = "";
        if (reader.getError())
            reader.appendErrorLine(m_errorContext);
    }
    if (!parsed)
        return nullptr;
    return adoptRef(reader.takeDescription(true));
}

void UIWizard::loadDescriptionFromText(const char8* text, int32 length)
{
    IPtr<UIDescription> description = parseText(text, length, false);
    if (!description)
        return;
    // A first description is stored and its load actions run; a further one is merged into it
    // without that call. Text that does not parse has returned above and changes nothing.
    if (m_description) {
        m_description->merge(description.take());
    } else {
        m_description = description;
        m_description->runOnLoad();
    }
}

UIElement* UIWizard::addDescriptionText(const char8* text, int32 length)
{
    IPtr<UIDescription> description = parseText(text, length, false);
    if (!description)
        return nullptr;
    UIElement* templates = description->getRoot()->getTemplates();
    UIElement* first = nullptr;
    // The search comes before the merge, while the tree holds the new text's templates alone;
    // afterwards the first one could belong to the older description.
    for (int32 index = 0; !first && index < templates->countChildren(); ++index) {
        if (templates->getChild(index)->getKind() == UITemplateElement::kKind)
            first = templates->getChild(index);
    }
    // Text without a template is dropped whole: whatever else it defines is not merged either.
    if (!first)
        return nullptr;
    if (m_description) {
        m_description->merge(description.take());
    } else {
        m_description = description;
        m_description->runOnLoad();
    }
    return first;
}

bool UIWizard::reloadDescription()
{
    // Reloading needs both the file source and the location that readDescription() recorded.
    if (!m_description || !m_description->getSource() || !m_description->getLocation())
        return false;
    // The source is held and the location copied because a successful load replaces the
    // description they were taken from.
    IPtr<FFileSystem> source(m_description->getSource());
    FPath location(*m_description->getLocation());
    // On failure the old description stays in use and no listener is told.
    if (!keepLoaded(readDescription(source, location, 0)))
        return false;
    notifyReloadListeners();
    return true;
}

void UIWizard::notifyReloadListeners() { USkinReloadListener::notifySkinReloaded(); }

bool UIWizard::keepLoaded(UIDescription* description)
{
    // The reader hands each scheme section it reads to the default scheme, so the scheme is
    // reset only once the new description is complete; a failed read gives the current
    // description's scheme back to it.
    if (!description) {
        if (m_description)
            m_description->applyScheme(getDefaultScheme());
        return false;
    }
    // The reset must come before applyScheme(), or it would wipe out the colours and metrics just
    // applied.
    resetDefaultScheme();
    description->applyScheme(getDefaultScheme());
    replaceDescription(description);
    return true;
}

void UIWizard::broadcastSkinEvent() { USkinReloadListener::broadcastSkinEvent(); }

} // namespace Quillmark

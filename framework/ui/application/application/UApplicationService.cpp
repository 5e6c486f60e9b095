/*
 * Answers components' requests for the application's texts, folders, window, commands and files by
 * passing them to the framework's global objects, which are looked up anew in each call, so that a
 * missing one gives an empty text, a null or a failure result. The one service object is
 * registered with the service provider during static initialisation. Texts go out either as
 * pointers into the service's own slots or as copies into the caller's buffer. A file is opened
 * directly on the main thread when path objects are given; otherwise a message to the application
 * carries the request.
 */
#include "ui/application/application/UApplicationService.h"

#include "base/core/object/ClassFactory.h"
#include "base/modules/services/FServiceProvider.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/text/TranslationTable.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "ui/application/application/IApplicationCall.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Quillmark {

namespace {

// text in the ANSI code page, or in UTF-16, into slot, which keeps it.
const char8* keep8(String& slot, const char8* text)
{
    // Null becomes an empty text. The pointer returned belongs to slot and holds only until the
    // slot is filled again, which is why each getter has a slot of its own.
    slot.assign(text ? text : "");
    slot.toMultiByte();
    return slot.narrowText();
}

const char16* keep16(String& slot, const char8* text)
{
    slot.assign(text ? text : "");
    slot.toWideString();
    return slot.wideText();
}

// Copies count units of text and a terminator into buffer, cut to size units.
template<typename Unit>
void copyCut(const Unit* text, int32 count, Unit* buffer, int32 size)
{
    // Without room for even the terminator nothing is written, so size - 1 below is never
    // negative.
    if (!buffer || size <= 0)
        return;
    // One unit is kept for the terminator: "Hello" with size 4 gives min(5, 3) = 3, so "Hel" is
    // copied and the 0 goes to index 3.
    int32 length = std::min(count, size - 1);
    std::copy(text, text + length, buffer);
    buffer[length] = 0;
}

// The module folder's full path, as UTF-16 text.
String moduleFolderText()
{
    String text;
    std::string native;
    UController* controller = UController::instance();
    // Without a controller or a native path the text stays empty, and callers then copy out just a
    // terminator.
    if (controller && controller->getModuleFolder().getNativePath(native))
        text.assignUtf8(native.c_str());
    text.toWideString();
    return text;
}

// A path object from the 8-bit native path.
FNPath* pathFrom(const char8* text, uint16 kind)
{
    // The new object's reference goes to the caller; here postOpen takes it over.
    auto* path = new FNPath(kind);
    path->setNativePath(text, kind);
    return path;
}

// The path inside an FPath object, else null.
const FPath* pathOf(FUnknown* object)
{
    CmObject* cm = object ? CmObject::fromInterface(object) : nullptr;
    // The class is checked before the cast, since the object comes from outside and may be of
    // another class.
    return cm && cm->isTypeOf("FPath", true) ? static_cast<const FPath*>(cm) : nullptr;
}

// Takes over the caller's references to path and projectFolder, which must not be used after the
// call. projectFolder may be null; the message then has no "ProjectDir".
void postOpen(FNPath* path, FNPath* projectFolder)
{
    UApplication* application = UApplication::instance();
    FMessenger* messenger = FMessenger::instance();
    // With nobody to receive or deliver the message, the references taken over are released here,
    // as no message will hold them.
    if (!application || !messenger) {
        path->release();
        if (projectFolder)
            projectFolder->release();
        return;
    }
    auto* message = new FMessage("ServiceAction");
    message->setString8("Command", "OpenFile");
    message->setObject("Path", path, true);
    if (projectFolder)
        message->setObject("ProjectDir", projectFolder, true);
    messenger->postMessage(static_cast<CmObject*>(application), message);
}

} // namespace

UApplicationService& UApplicationService::instance()
{
    static UApplicationService service;
    return service;
}

namespace {

// From the module's start on, what the framework loads reaches the application's services
// through the host context it is handed. The service is made first, so that it outlives
// the provider's list at exit.
const bool servedThroughTheHostContext = [] {
    // The service has several interface bases, so the cast names the one through which it is seen
    // as FUnknown; queryInterface answers FUnknown through the same base.
    FUnknown* service = static_cast<IApplicationService*>(&UApplicationService::instance());
    FServiceProvider::instance().addService(service);
    return true;
}();

} // namespace

tresult UApplicationService::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IApplicationService>(iid, this, obj) || answerInterface<IApplicationFileOpener>(iid, this, obj)
        || answerInterface<IApplicationServiceWide>(iid, this, obj) || answerInterface<IStartupText>(iid, this, obj)
        || answerInterface<IStartupTextWide>(iid, this, obj) || answerInterface<IApplicationCaller>(iid, this, obj)
        || answerInterface<IInstanceCreator>(iid, this, obj))
        return kResultOk;
    // FUnknown is reached through one fixed base, so that each query for it gives the same pointer
    // and callers can compare identities.
    if (answerInterface<FUnknown>(iid, static_cast<IApplicationService*>(this), obj))
        return kResultOk;
    // A failed query clears the output, so no stale pointer is left with the caller.
    if (obj)
        *obj = nullptr;
    return kNoInterface;
}

// Texts

const char8* UApplicationService::getApplicationName8()
{
    // The name is available without an application too, so unlike the version and the build it
    // needs no check for one.
    return keep8(m_name8, UApplication::getApplicationNameText());
}

const char8* UApplicationService::getVersion8()
{
    UApplication* application = UApplication::instance();
    return keep8(m_version8, application ? application->getVersion() : nullptr);
}

const char8* UApplicationService::getBuild8()
{
    UApplication* application = UApplication::instance();
    return keep8(m_build8, application ? application->getBuild() : nullptr);
}

const char16* UApplicationService::getApplicationName16()
{
    return keep16(m_name16, UApplication::getApplicationNameText());
}

const char16* UApplicationService::getVersion16()
{
    UApplication* application = UApplication::instance();
    return keep16(m_version16, application ? application->getVersion() : nullptr);
}

const char16* UApplicationService::getBuild16()
{
    UApplication* application = UApplication::instance();
    return keep16(m_build16, application ? application->getBuild() : nullptr);
}

tresult UApplicationService::copyModuleFolder8(char8* buffer, int32 size)
{
    String folder = moduleFolderText();
    // Converted before the length is taken, because copyCut counts in units of the buffer, here
    // bytes, and a character may need more than one.
    folder.toMultiByte();
    copyCut(folder.narrowText(), folder.length(), buffer, size);
    return kResultOk;
}

tresult UApplicationService::copyModuleFolder16(char16* buffer, int32 size)
{
    String folder = moduleFolderText();
    copyCut(folder.wideText(), folder.length(), buffer, size);
    return kResultOk;
}

tresult UApplicationService::getFrameWindow(void** window)
{
    if (!window)
        return kInvalidArgument;
    *window = nullptr;
    UApplication* application = UApplication::instance();
    UDesktop* desktop = UDesktop::instance();
    // Inside a plug-in, or before there is a frame window, the output stays null and the result is
    // still kResultOk; callers must test the pointer.
    if (application && application->getMode() == UApplication::kStandAlone && desktop && desktop->getFrameWindow())
        *window = desktop->getFrameWindow()->getSystemWindow();
    return kResultOk;
}

tresult UApplicationService::copyLanguage(char8* buffer, int32 size)
{
    TranslationTable* table = TranslationTable::instance();
    // Without a translation table the caller gets an empty code rather than an error.
    const char8* code = table ? table->getLanguageCode() : "";
    copyCut(code, static_cast<int32>(std::strlen(code)), buffer, size);
    return kResultOk;
}

tresult UApplicationService::translate(const char8* text, char8* buffer, int32 size)
{
    if (!text || !buffer || size <= 0)
        return kInvalidArgument;
    String source(text);
    source.toWideString();
    String translated(TranslationTable::translateText(source.wideText()));
    translated.toMultiByte();
    // A translation is given whole or not at all, unlike the cut copies above: with size 6 a text
    // of 5 bytes fits with its terminator, while one of 6 leaves an empty buffer. The result is
    // kResultOk in both cases.
    if (translated.length() < size)
        copyCut(translated.narrowText(), translated.length(), buffer, size);
    else
        buffer[0] = 0;
    return kResultOk;
}

// Commands and files

tresult UApplicationService::doCommand(const char8* category, const char8* name, bool perform)
{
    ICommandService* service = GCommandManager::instance();
    if (!service)
        return kResultFailed;
    // With perform false the command is only queried, not carried out.
    return perform ? service->performCommand(category, name) : service->queryCommand(category, name);
}

tresult UApplicationService::postOpenFile(const char8* path, const char8* projectFolder)
{
    if (!path)
        return kInvalidArgument;
    // Posted on every thread, the main thread included, so the result does not tell whether the
    // file opens.
    postOpen(pathFrom(path, FPath::kFile), projectFolder ? pathFrom(projectFolder, FPath::kFolder) : nullptr);
    return kResultOk;
}

tresult UApplicationService::openFile(FUnknown* path, FUnknown* projectFolder)
{
    const FPath* file = pathOf(path);
    if (!file)
        return kResultFalse;
    // Null also when projectFolder is an object of another class; the file is then opened as if no
    // folder had been given.
    const FPath* folder = pathOf(projectFolder);
    UController* controller = UController::instance();
    // Only the main thread calls the application directly, and only then does the result tell
    // whether the file opened.
    if (controller && controller->isMainThread()) {
        UApplication* application = UApplication::instance();
        FNPath filePath(*file);
        if (!folder)
            return application && application->openFile(filePath, nullptr) ? kResultOk : kResultFalse;
        FNPath folderPath(*folder);
        return application && application->openFile(filePath, &folderPath) ? kResultOk : kResultFalse;
    }
    // The message gets copies, because it is handled after this call has returned and the caller
    // may have let go of its own objects by then.
    postOpen(new FNPath(*file), folder ? new FNPath(*folder) : nullptr);
    return kResultOk;
}

// The application

tresult UApplicationService::queryApplication(const FUID& iid, void** obj)
{
    UApplication* application = UApplication::instance();
    if (application && application->queryApplicationInterface(iid, obj) == kResultOk)
        return kResultOk;
    // Cleared here as well, since without an application nobody else has set it.
    if (obj)
        *obj = nullptr;
    return kResultFalse;
}

void UApplicationService::showStartupText8(const char8* text)
{
    String wide(text ? text : "");
    wide.toWideString();
    showStartupText16(wide.wideText());
}

void UApplicationService::showStartupText16(const char16* text)
{
    // Null is passed on as an empty text; without an application the call does nothing.
    if (UApplication* application = UApplication::instance())
        application->showStartupText(text ? text : u"");
}

uint32 UApplicationService::callApplicationInterface(uint32 value)
{
    IApplicationCall* call = nullptr;
    UApplication* application = UApplication::instance();
    // Both the result and the pointer are checked before the call. 0xFFFFFFFF stands for no
    // answer, so an interface that returns this value itself cannot be told apart from a missing
    // one.
    if (!application || application->queryApplicationInterface(IApplicationCall::iid, reinterpret_cast<void**>(&call)) != kResultOk
        || !call)
        return 0xFFFFFFFF;
    uint32 answer = call->call(value);
    // Gives back the reference the query handed over, once the answer has been taken.
    call->release();
    return answer;
}

tresult UApplicationService::createInstance(const FUID& classId, FUnknown** obj)
{
    if (!obj)
        return kInvalidArgument;
    // A missing factory and a class it cannot make look alike to the caller: a null object and
    // kResultFalse.
    ClassFactory* factory = ClassFactory::instance();
    *obj = factory ? factory->createObject(classId) : nullptr;
    return *obj ? kResultOk : kResultFalse;
}

} // namespace Quillmark

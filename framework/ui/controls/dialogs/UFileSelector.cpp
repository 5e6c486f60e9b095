/*
 * Gathers what a platform file or folder dialog needs, runs it and keeps the chosen paths. A run
 * first works out a start folder from the selected type's extension, then shows the dialog with
 * the controller's modal flag cleared, stores the folder of the first opened file and gives a
 * window the focus again. Dialog events handled by the selector itself become messages to the
 * accessory view and are dropped when there is none. File types and results sit in owning arrays,
 * while the default path, view, window and outside callback are plain pointers that must stay
 * valid during the run.
 */
#include "ui/controls/dialogs/UFileSelector.h"

#include "base/objects/files/FFileType.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/text/CmString.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/controls/dialogs/UFileDialog.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

// The folder a selector without default path starts in: the one last restored.
FNPath& rememberedFolder()
{
    // One object for the whole process, built on first use. A selector keeps a pointer to it as
    // its default path after a run, so it has to outlive the selectors, and each restore replaces
    // the folder before it.
    static FNPath folder(FPath::kFolder);
    return folder;
}

FNPath* asPath(CmObject* object)
{
    return object && object->isTypeOf("FNPath", true) ? static_cast<FNPath*>(object) : nullptr;
}

} // namespace

UFileSelector::UFileSelector(int32 kind, const char16* title, FNPath* defaultPath)
    : m_kind(kind)
    , m_title(title ? title : u"")
    , m_defaultPath(defaultPath)
{
    m_fileTypes.setOwnership(CmContainer::kOwned);
    m_results.setOwnership(CmContainer::kOwned);
}

UFileSelector::UFileSelector(int32 kind, const char16* title, const FFileType& fileType, FNPath* defaultPath)
    : UFileSelector(kind, title, defaultPath)
{
    m_fileTypes.add(fileType.clone());
}

UFileSelector::UFileSelector(int32 kind, const char16* title, const CmContainer& types, int32 selectedType,
    FNPath* defaultPath)
    : UFileSelector(kind, title, defaultPath)
{
    // selectedType counts in the filtered list, not in types: given a file type, some other object
    // and a second file type, that second one has index 1. The index is stored unchecked, and
    // fileTypeAt answers null when it does not fit.
    for (int32 i = 0; i < types.count(); ++i) {
        CmObject* item = types.at(i);
        if (item && item->isTypeOf("FFileType", true))
            m_fileTypes.add(item->clone());
    }
    m_selectedType = selectedType;
}

// The borrowed pointers are shared with the original. A copy without an outside callback answers
// its events itself, because callback then returns the copy.
UFileSelector::UFileSelector(const UFileSelector& other)
    : CmObject(other)
    , IFileSelectorCallback()
    , accessoryView(other.accessoryView)
    , ownerWindow(other.ownerWindow)
    , outsideCallback(other.outsideCallback)
    , flags(other.flags)
    , m_kind(other.m_kind)
    , m_title(other.m_title)
    , m_fileTypes(other.m_fileTypes)
    , m_selectedType(other.m_selectedType)
    , m_defaultPath(other.m_defaultPath)
    , m_results(other.m_results)
{
}

UFileSelector::~UFileSelector() = default;

FFileType* UFileSelector::fileTypeAt(int32 index) const
{
    CmObject* item = index >= 0 && index < m_fileTypes.count() ? m_fileTypes.at(index) : nullptr;
    return item && item->isTypeOf("FFileType", true) ? static_cast<FFileType*>(item) : nullptr;
}

bool UFileSelector::setSelectedFileType(int32 index)
{
    // With three types, 2 and -1 are stored and 3 is refused. After -1 fileTypeAt gives null, so
    // memoryKey is empty and run neither restores nor stores a folder.
    if (index >= m_fileTypes.count())
        return false;
    m_selectedType = index;
    return true;
}

void UFileSelector::addResult(FNPath* path)
{
    if (path)
        m_results.add(path);
}

FNPath* UFileSelector::pathAt(int32 index) const
{
    return index >= 0 && index < m_results.count() ? asPath(m_results.at(index)) : nullptr;
}

String UFileSelector::memoryKey() const
{
    FFileType* type = m_defaultPath ? nullptr : fileTypeAt(m_selectedType);
    return type ? String(type->getExtension()) : String();
}

int32 UFileSelector::run()
{
    // The key must be taken before m_defaultPath is set below, since memoryKey answers an empty
    // string as soon as there is a default path.
    String key = memoryKey();
    key.toMultiByte(kCodePageUtf8);
    if (!m_defaultPath && !key.isEmpty()) {
        rememberedFolder().restoreDefaultPath(key.narrowText());
        m_defaultPath = &rememberedFolder();
    }
    UController* controller = UController::instance();
    // The call hands back the former flag, which is put in place again after the dialog.
    bool wasModal = controller && controller->setModalFlag(false);
    runPlatformDialog();
    if (controller)
        controller->setModalFlag(wasModal);
    bool opens = m_kind == kOpenFile || m_kind == kOpenFiles;
    if (opens && !key.isEmpty() && pathAt(0)) {
        // Ascending changes the path, so it is done on a copy and the caller still reads the full
        // file path. With several files the first one decides the folder.
        FNPath folder(*pathAt(0));
        folder.ascend();
        folder.storeAsDefaultPath(key.narrowText());
    }
    // This also happens after a cancelled dialog, as the dialog's answer is not looked at.
    if (UDesktop* desktop = UDesktop::instance()) {
        UWindow* focus = ownerWindow ? ownerWindow : desktop->getActiveWindow();
        if (focus)
            desktop->adoptWindowFocus(focus);
    }
    return m_results.count();
}

bool UFileSelector::runPlatformDialog()
{
    return m_kind == kChooseFolder ? runFolderDialog(*this) : runFileDialog(*this);
}

IFileSelectorCallback& UFileSelector::callback()
{
    return outsideCallback ? *outsideCallback : *this;
}

void UFileSelector::tellAccessoryView(const char8* type, const char8* attribute, CmObject* object, bool owned)
{
    FMessage message(kMessageName);
    message.setObject("Type", new CmString(type), true);
    if (attribute)
        message.setObject(attribute, object, owned);
    // The view is used without a test here, so the callers check it first.
    accessoryView->handleMessage(message);
}

void UFileSelector::newSelectedPath(FNPath* path)
{
    if (accessoryView)
        tellAccessoryView("NewSelectedPath", "SelectedPath", path, false);
}

void UFileSelector::newSelectedFolder(FNPath* path)
{
    if (accessoryView)
        tellAccessoryView("NewSelectedFolder", "FolderPath", path, false);
}

void UFileSelector::newFileType(FFileType* type)
{
    // The message gets its own copy of the type, whereas paths are passed on as borrowed.
    if (accessoryView)
        tellAccessoryView("NewFileType", "FileType", type ? type->clone() : nullptr, true);
}

void UFileSelector::okClicked(bool ok)
{
    if (!accessoryView)
        return;
    if (ok)
        tellAccessoryView("OkClicked", "SelectedPath", pathAt(0), false);
    else
        tellAccessoryView("kCancelClicked", nullptr, nullptr, false);
}

} // namespace Quillmark

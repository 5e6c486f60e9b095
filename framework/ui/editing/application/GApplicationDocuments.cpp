/*
 * Carries out the File commands on documents: asks for paths, reads, writes and reverts, and lists
 * what was used recently. Opening runs from a given path or the open dialog through readDocument
 * and the document's own open(), and ends with the path at the front of the shared
 * GRecentDocumentPaths list. Saving settles the path first, sets it on the document and then
 * writes there through a replacing writer. Both lead to addRecentDocument, which refills the
 * recent menus when the list changed. The active document is a plain pointer without a reference,
 * so a document that goes must pass through removeDocument.
 */
#include "ui/editing/application/GApplication.h"

#include "base/core/runtime/Alert.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/FNReplacingWriter.h"
#include "base/objects/files/FStoredFiles.h"
#include "base/objects/streams/CmObjectArchive.h"
#include "base/objects/text/TranslatableText.h"
#include "ui/application/controller/UController.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/controls/dialogs/FileSelection.h"
#include "ui/editing/application/GDocument.h"
#include "ui/editing/application/GRecentDocumentPaths.h"

#include <algorithm>
#include <string>

namespace Quillmark {

namespace {

TranslatableText openTitle { u"Open" };
TranslatableText saveAsTitle { u"Save As" };
TranslatableText revertQuestion { GApplication::kRevertQuestion };
TranslatableText revertButton { u"Revert" };
TranslatableText cancelButton { u"Cancel" };
TranslatableText missingRecentFile { GApplication::kMissingRecentFile };
TranslatableText removeButton { u"Remove" };
TranslatableText keepButton { u"Keep" };

// The answer of showAlert for the button passed first, here Revert or Remove; another answer
// leaves things as they are.
constexpr int32 kFirstButton = 1;
constexpr int32 kSavingTypes = 0;
constexpr int32 kOpeningTypes = 1;

// The text a recent-documents menu shows for a path: its native form, as the user knows it.
String shownPathText(const FNPath& path)
{
    std::string native;
    path.getNativePath(native);
    String text;
    text.assignUtf8(native.c_str());
    text.toWideString();
    int32 length = text.length();
    if (length < GApplication::kLongPathLength)
        return text;
    // A text of 200 characters becomes its first 47, three dots and the characters from index 153
    // on, 97 in all, so the end with the file name stays readable.
    String shortened;
    shortened.assign(text.wideText(), GApplication::kPathEndLength);
    shortened.append(u"...").append(text.wideText() + length - GApplication::kPathEndLength);
    return shortened;
}

// Switches the wait cursor on for its scope.
class WaitCursor {
public:
    // The controller is looked up once and kept, so the destructor switches off the same one;
    // without a controller the scope does nothing.
    WaitCursor()
        : m_controller(UController::instance())
    {
        if (m_controller)
            m_controller->setWaitCursor(true);
    }
    ~WaitCursor()
    {
        if (m_controller)
            m_controller->setWaitCursor(false);
    }
    // A copy would switch the cursor off a second time, while the first scope may still be
    // running.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    UController* m_controller;
};

} // namespace

void GApplication::setActiveDocument(CmObject* document)
{
    // An object that is no GDocument counts as none, so the cast is reached only after the type
    // test.
    m_activeDocument
        = document && document->isTypeOf("GDocument", true) ? static_cast<GDocument*>(document) : nullptr;
}

GDocument* GApplication::getActiveDocument()
{
    return m_activeDocument;
}

void GApplication::addDocument(GDocument* document)
{
    QM_ASSERT(document);
    m_documents.append(document);
}

void GApplication::removeDocument(GDocument* document)
{
    m_documents.remove(document);
    // The pointer holds no reference; left in place it would dangle for the next File command.
    if (m_activeDocument == document)
        m_activeDocument = nullptr;
}

GRecentDocumentPaths& GApplication::getRecentDocuments() const
{
    return GRecentDocumentPaths::global();
}

OPtr<GDocument> GApplication::newDocument(CmObject*)
{
    return nullptr;
}

bool GApplication::getFileTypes(int32 mode, CmContainer& list)
{
    // Adds a clone because the callers here make the list own its items; the shared static type
    // must not be released with it.
    list.add(static_cast<CmObject*>(getDocumentFileType(mode).clone()));
    return true;
}

const FFileType& GApplication::getDocumentFileType(int32)
{
    static FFileType documentType;
    return documentType;
}

// Fills a temporary list with the opening types and accepts the path at the first match, so an
// override of getFileTypes also decides what openFile takes.
bool GApplication::canOpenFile(const FNPath& path)
{
    CmArray types;
    types.setOwnership(CmContainer::kOwned);
    getFileTypes(kOpeningTypes, types);
    FNPath probe(path);
    const FFileType& type = probe.getFileType();
    for (CmObject* item : types) {
        if (static_cast<FFileType*>(item)->matches(type))
            return true;
    }
    return false;
}

bool GApplication::openFile(const FNPath& path, const FNPath*)
{
    if (!canOpenFile(path))
        return false;
    FNPath copy(path);
    // The returned reference is dropped at the end of this statement, so the document lives on
    // only if something took a reference while it was opened.
    return openDocument(&copy, false) != nullptr;
}

OPtr<GDocument> GApplication::openDocument(FNPath* path, bool reopen)
{
    // Shares the path by reference, so that one from the dialog outlives the block in which it was
    // chosen.
    IPtr<FNPath> target = path;
    if (!target) {
        FNPath start(FPath::kFolder);
        start.restoreDefaultPath(kProjectPathKey);
        CmArray types;
        types.setOwnership(CmContainer::kOwned);
        getFileTypes(kOpeningTypes, types);
        OPtr<FNPath> chosen = askOpenPath(openTitle.get(), &types, 0, &start, 0, 0);
        if (!chosen)
            return nullptr;
        start.storeAsDefaultPath(kProjectPathKey);
        // A chosen path that belongs to an open document answers that document instead of reading
        // the file again. With a path given by the caller this search is skipped, and the file is
        // read whatever reopen says.
        if (!reopen) {
            for (int32 index = 0; index < m_documents.count(); ++index) {
                auto* document = static_cast<GDocument*>(m_documents.at(index));
                if (document->getPath() && document->getPath()->isEqual(chosen)) {
                    // Adds the caller's reference first, since adoptRef takes one over without
                    // adding to the count.
                    document->addRef();
                    return adoptRef(document);
                }
            }
        }
        target = chosen.get();
    }
    OPtr<GDocument> document = readDocument(*target);
    if (!document)
        return nullptr;
    // The document judges here whether its content is usable; on false it is released and its path
    // does not reach the recent list.
    if (!document->open())
        return nullptr;
    // Cleared after open(), which in a derived class may have set the flag while building up the
    // document.
    document->setModified(false);
    if (FNPath* read = document->getPath())
        addRecentDocument(*read);
    return document;
}

// Reads one object of a document class from the file; null when the file does not open
// or holds none. The archive creates no class but the documents'.
OPtr<GDocument> GApplication::readDocument(FNPath& path)
{
    FNFileSystem& fileSystem = FNFileSystem::instance();
    OPtr<FStream> stream = FStoredFiles::openBounded(fileSystem, path, kMaxDocumentBytes, "it is not read", FFileSystem::kRead);
    if (!stream)
        return nullptr;
    OPtr<CmObject> object;
    {
        // The archive works on the stream, so its block ends before the stream is closed below.
        CmObjectArchive archive(stream, false);
        archive.allowClass("GDocument");
        object = adoptRef(archive.readObject("GDocument"));
        // An object met with a read error may be incomplete, so it is dropped.
        if (archive.checkError() == CmStreamContext::kStreamError)
            object = nullptr;
    }
    fileSystem.closeStream(stream.take());
    if (!object || !object->isTypeOf("GDocument", true))
        return nullptr;
    OPtr<GDocument> document = adoptRef(static_cast<GDocument*>(object.take()));
    document->setPath(&path);
    return document;
}

bool GApplication::saveDocument(GDocument* document, FNPath* path)
{
    QM_ASSERT(document);
    // A path that is null or of another type falls back to the document's own.
    FNPath* target = path && path->isTypeOf("FNPath", true) ? path : document->getPath();
    if (!target)
        return false;
    FNReplacingWriter writer(*target);
    FStream* stream = writer.stream();
    if (!stream)
        return false;
    bool written = false;
    {
        // The archive is gone before the commit below, so it no longer writes when the new file
        // takes the place of the old.
        CmObjectArchive archive(stream, true);
        written = archive.writeObject(document, true) && archive.checkError() == 0;
    }
    // Leaving without a commit keeps the old file, and the document stays modified.
    if (!written || !writer.commit())
        return false;
    // Writing to a path passed in leaves the recent list alone. saveActive and saveActiveAs set
    // the path on the document first and pass null, so theirs is listed.
    if (!path && document->getPath())
        addRecentDocument(*document->getPath());
    document->saved();
    return true;
}

OPtr<FNPath> GApplication::askDocumentPath(GDocument& document, FNPath* start)
{
    FNPath suggested;
    // Without a start the document suggests one; the base hook leaves the empty path as it is.
    if (!start) {
        document.getSuggestedPath(suggested);
        start = &suggested;
    }
    CmArray types;
    types.setOwnership(CmContainer::kOwned);
    getFileTypes(kSavingTypes, types);
    return askSavePath(saveAsTitle.get(), &types, 0, start, 0, 0);
}

int32 GApplication::saveActive(bool newVersion)
{
    GDocument* document = getActiveDocument();
    if (!document || !document->isModified())
        return -1;
    OPtr<FNPath> target;
    if (FNPath* own = document->getPath()) {
        // Cloned so that makeUnique changes the copy and not the path the document holds.
        target = adoptRef(static_cast<FNPath*>(own->clone()));
        if (newVersion)
            target->makeUnique();
    } else {
        // A document without a path goes through the dialog, and newVersion plays no part.
        target = askDocumentPath(*document, nullptr);
    }
    if (!target)
        return 1;
    document->setPath(target);
    saveDocument(document, nullptr);
    return 1;
}

int32 GApplication::saveActiveAs()
{
    GDocument* document = getActiveDocument();
    if (!document)
        return -1;
    OPtr<FNPath> old;
    // setPath replaces the object getPath returned, so the old path is kept as a clone and put
    // back after a failed write. For a document that had none, old is null and the path is cleared
    // again.
    if (FNPath* own = document->getPath())
        old = adoptRef(static_cast<FNPath*>(own->clone()));
    OPtr<FNPath> chosen = askDocumentPath(*document, old);
    if (!chosen)
        return -1;
    document->setPath(chosen);
    if (!saveDocument(document, nullptr))
        document->setPath(old);
    return 1;
}

int32 GApplication::revertActive()
{
    GDocument* document = getActiveDocument();
    if (!document || !document->getPath())
        return -1;
    if (showAlert(revertQuestion.get(), kAlertQuestion, revertButton.get(), cancelButton.get()) != kFirstButton)
        return -1;
    // Set up after the question, so that the wait cursor does not show while the user decides.
    WaitCursor waiting;
    FNPath path(*document->getPath());
    // The document is closed only once the saved version has been opened: when reading fails, the
    // user keeps the one with the changes.
    if (openDocument(&path, true))
        document->close();
    return -1;
}

// Recent documents

UMenu* GApplication::createRecentDocumentsMenu(const char16* title)
{
    auto* menu = new UMenu(title, kRecentMenuFlag);
    // Listed before it is placed, so that a refresh of all recent menus reaches it from now on.
    m_recentMenus.append(menu);
    UMenu* fileMenu = getFileMenu();
    // Outside stand-alone mode, or without a File menu, the menu is filled and left for the caller
    // to place.
    if (getMode() != kStandAlone || !fileMenu) {
        updateRecentDocumentsMenus(menu);
        return menu;
    }
    UMenuItem* quit = findMenuItem(kQuitTag);
    // One place before Quit, so that the entry directly above Quit stays next to it: with Quit at
    // index 8 the menu goes in at 7. A missing Quit, or one at index 0, gives -1 and the menu goes
    // to the end.
    int32 position = quit ? fileMenu->indexOfItem(quit) - 1 : -1;
    if (position >= 0) {
        fileMenu->insertItem(menu, position);
        fileMenu->addSeparator(position);
    } else {
        fileMenu->addSeparator();
        fileMenu->addItem(menu);
    }
    menu->setFlags(kRecentMenuFlag, true);
    return menu;
}

bool GApplication::addRecentDocument(const FNPath& path)
{
    // addPath answers false when nothing changed, as for a path already in front, and the menus
    // then need no refilling.
    if (GRecentDocumentPaths::global().addPath(path))
        updateRecentDocumentsMenus(nullptr);
    return true;
}

void GApplication::updateRecentDocumentsMenus(UMenu* menu)
{
    if (!menu) {
        for (int32 index = 0; index < m_recentMenus.count(); ++index)
            updateRecentDocumentsMenus(static_cast<UMenu*>(m_recentMenus.at(index)));
        return;
    }
    menu->removeAllItems();
    GRecentDocumentPaths& recent = GRecentDocumentPaths::global();
    int32 shown = std::min(recent.getPaths().count(), kMaxRecentEntries);
    for (int32 index = 0; index < shown; ++index) {
        String title;
        title.printf("%d ", index + 1);
        title.toWideString();
        title.append(shownPathText(*recent.pathAt(index)));
        // The number shown starts at 1 while the tag is the zero-based index: the entry numbered 3
        // has tag 2, by which GRecentDocumentPaths::handleMessage finds the path. Tags and list
        // agree only until the list changes, so a change must be followed by a refresh.
        menu->addCommandItem(title.wideText(), index, &recent);
    }
    // With no recent paths the menu stays in place but disabled.
    menu->setEnabled(menu->countItems() > 0);
}

bool GApplication::checkRecentDocument(const FNPath& path)
{
    FNPath probe(path);
    if (FNFileSystem::instance().exists(&probe))
        return true;
    GRecentDocumentPaths& recent = GRecentDocumentPaths::global();
    bool listed = false;
    for (int32 index = 0; index < recent.getPaths().count() && !listed; ++index)
        listed = recent.pathAt(index)->isEqual(&path);
    // A missing file that is not listed leaves nothing to remove, so no question is asked.
    if (!listed)
        return false;
    // The name is put into a copy, so the translated text keeps its placeholder for the next
    // question.
    String text(missingRecentFile.get());
    String name(path.getName());
    name.toWideString();
    text.replaceText(u"%s", name.wideText(), false);
    if (showAlert(text.wideText(), kAlertQuestion, removeButton.get(), keepButton.get()) == kFirstButton) {
        // The path can be the list's own entry, as when handleMessage passes it; it is released by
        // this call and must not be used afterwards.
        recent.removePath(path);
        updateRecentDocumentsMenus(nullptr);
    }
    return false;
}

} // namespace Quillmark

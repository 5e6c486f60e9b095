/*
 * Runs a file or folder dialog on behalf of a selector and hands the chosen paths back to it. The
 * constructor fills the filter menu and lays out the controls; run picks the starting folder,
 * restores the window's place and enters the modal loop. Control changes come in through notify,
 * which leads to entering a folder, changing the filter or confirming. enterFolder is the one
 * place where m_folder changes, and it refreshes the caption and the list with it. m_rows and
 * m_entries are filled together, so a row number indexes both. A successful confirm adds the
 * results, sets m_confirmed and closes, and run returns that flag.
 */
#include "ui/controls/dialogs/UFileDialog.h"

#include "base/core/runtime/Alert.h"
#include "base/objects/files/FFileIterator.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/text/TranslatableText.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/controls/dialogs/DialogLocation.h"
#include "ui/controls/dialogs/UFileSelector.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/controls/optionmenu/UOptionMenu.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/controls/UTextButton.h"
#include "ui/views/matrix/UListBox.h"
#include "ui/views/window/PlatformScreen.h"

#include <algorithm>
#include <string>

namespace Quillmark {

namespace {

TranslatableText openText { u"Open" };
TranslatableText saveText { u"Save" };
TranslatableText fileNameText { u"File name:" };
TranslatableText lookInText { u"Look in:" };
TranslatableText filesOfTypeText { u"Files of type:" };
TranslatableText newFolderText { u"New Folder" };
TranslatableText okText { u"OK" };
TranslatableText cancelText { u"Cancel" };
TranslatableText yesText { u"Yes" };
TranslatableText noText { u"No" };
TranslatableText replaceText { u"Do you want to replace " };
TranslatableText upText { u"Up" };

// The layout: a row of controls is this high, the list fills the middle.
constexpr int32 kDialogWidth = 560;
constexpr int32 kDialogHeight = 360;
constexpr int32 kEdge = 10;
constexpr int32 kRowHeight = 22;
constexpr int32 kGap = 8;
constexpr int32 kButtonWidth = 80;
constexpr int32 kTitleWidth = 90;
constexpr int32 kListTop = kEdge + kRowHeight + kGap;
// Leaves three rows under the list for the name field, the type menu and the buttons: 360 - 3 * 30
// - 10 = 260, with kListTop at 40.
constexpr int32 kListBottom = kDialogHeight - 3 * (kRowHeight + kGap) - kEdge;
constexpr uint32 kFieldStyle = UTextDisplay::kBorder;
constexpr const char16* kFolderMark = u"/";

// Gives an empty string in place of null. The pointer belongs to text, so a temporary passed here
// lasts just to the end of the calling expression.
const char16* textOf(const String& text)
{
    return text.wideText() ? text.wideText() : u"";
}

// The native path comes as bytes and is widened as UTF-8, so names outside ASCII show correctly in
// the field, the caption and the alert.
String nativeText(const FNPath& path)
{
    std::string native;
    path.getNativePath(native);
    String text(native.c_str());
    text.toWideString(kCodePageUtf8);
    return text;
}

} // namespace

UFileDialog::UFileDialog(UFileSelector& selector)
    : UModalDialog(URect(0, 0, kDialogWidth, kDialogHeight), 0, textOf(selector.getTitle()))
    , m_selector(selector)
    , m_filters(selector)
    , m_baseTitle(selector.getTitle())
    , m_name(adoptRef(new UStringValue(nullptr)))
    , m_rows(adoptRef(new UStringListValue))
    , m_types(adoptRef(new UStringListValue))
    , m_lookIn(adoptRef(new UStringValue(nullptr)))
{
    setIdentifier(u"UFileSelector");
    for (const FileDialogFilters::Entry& entry : m_filters.entries())
        m_types->addString(textOf(entry.description));
    // The initial filter is set before the value gets its target, so this change does not reach
    // notify and list files while no folder has been entered.
    m_types->setValue(m_filters.initialIndex());
    m_types->setTarget(this, kTypeTag, false);
    m_rows->setTarget(this, kListTag, false);
    build();
}

UFileDialog::~UFileDialog()
{
    // The values are reference counted and can outlast this body, so they are cut loose before the
    // members that notify uses are destroyed.
    m_types->setTarget(nullptr, 0, false);
    m_rows->setTarget(nullptr, 0, false);
}

void UFileDialog::build()
{
    const int32 right = kDialogWidth - kEdge;
    bool folderKind = m_selector.getKind() == UFileSelector::kChooseFolder;
    int32 buttonsLeft = right - 2 * kButtonWidth - kGap;
    addSubview(new UTextDisplay(URect(kEdge, kEdge, buttonsLeft - kGap, kEdge + kRowHeight), kFieldStyle, m_lookIn,
        lookInText.get(), buttonsLeft - kGap - kEdge - kTitleWidth));
    addButton(URect(buttonsLeft, kEdge, buttonsLeft + kButtonWidth, kEdge + kRowHeight), upText.get(), kUpTag, false);
    // The selector's kNoNewFolderButton flag counts for the folder kind alone; the file kinds get
    // the button regardless.
    if (!folderKind || !(m_selector.flags & UFileSelector::kNoNewFolderButton))
        addButton(URect(right - kButtonWidth, kEdge, right, kEdge + kRowHeight), newFolderText.get(), kNewFolderTag, false);
    addSubview(new UListBox(URect(kEdge, kListTop, right, kListBottom), 0, nullptr, m_rows));
    int32 top = kListBottom + kGap;
    addSubview(new UTextEdit(URect(kEdge, top, right, top + kRowHeight), kFieldStyle, m_name, fileNameText.get(),
        right - kEdge - kTitleWidth));
    top += kRowHeight + kGap;
    if (!folderKind) {
        addSubview(new UOptionMenu(URect(kEdge, top, right, top + kRowHeight), kFieldStyle, m_types, filesOfTypeText.get(),
            right - kEdge - kTitleWidth));
    }
    // The menu's row is skipped even when the folder kind has no menu, so the buttons sit at 328
    // to 350 in both layouts.
    top += kRowHeight + kGap;
    const char16* okTitle = folderKind ? okText.get() : m_selector.getKind() == UFileSelector::kSaveFile ? saveText.get()
                                                                                                         : openText.get();
    addButton(URect(right - 2 * kButtonWidth - kGap, top, right - kButtonWidth - kGap, top + kRowHeight), okTitle, kOkTag, true);
    addButton(URect(right - kButtonWidth, top, right, top + kRowHeight), cancelText.get(), kCancelTag, false);
    UView* accessory = m_selector.accessoryView;
    if (!accessory)
        return;
    // Below the dialog's controls, as wide as the rows above it.
    top += kRowHeight + kGap;
    int32 height = accessory->getHeight();
    accessory->setSize(URect(kEdge, top, right, top + height), false);
    // addSubview takes over a reference, as it does with the new views above, so the accessory
    // gets one more for the window.
    accessory->addRef();
    addSubview(accessory);
    // The window grows to hold the accessory: it starts at 328 + 30 = 358, so one 100 high ends at
    // 458 and the window becomes 468 high.
    setSize(URect(0, 0, kDialogWidth, top + height + kEdge), false);
}

// Each button gets its own value from 0 to 1 that reports to this dialog; notify tells the buttons
// apart by tag, so a new button needs a tag of its own and a case there.
void UFileDialog::addButton(const URect& frame, const char16* title, int32 tag, bool isDefault)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 1));
    value->setTarget(this, tag, false);
    auto* button = new UTextButton(frame, value, title, 0);
    addSubview(button);
    if (isDefault)
        setDefaultControl(button);
}

int32 UFileDialog::getFilterIndex() const
{
    return m_types->getValue();
}

std::vector<String> UFileDialog::listedNames() const
{
    std::vector<String> names;
    for (int32 i = 0; i < m_rows->countStrings(); ++i)
        names.emplace_back(m_rows->getString(i));
    return names;
}

void UFileDialog::notify(CmObject* sender, int32 message)
{
    auto* value = sender && sender->isTypeOf("UValue", true) ? static_cast<UValue*>(sender) : nullptr;
    if (!value || message != UValue::kChanged) {
        UModalDialog::notify(sender, message);
        return;
    }
    // The list and the menu are matched before the test for a positive value below, because 0 is a
    // valid row and a valid filter. For buttons, 0 is the release and is ignored.
    if (value == m_rows.get()) {
        // Filling the list can change its value too; m_filling keeps that from being taken for a
        // pick by the user.
        if (!m_filling)
            pickRow(m_rows->getValue());
        return;
    }
    if (value == m_types.get()) {
        selectFilter(m_types->getValue());
        return;
    }
    if (value->getValue() <= 0)
        return;
    switch (value->getTag()) {
    case kOkTag:
        confirm();
        break;
    case kCancelTag:
        close();
        break;
    case kUpTag:
        goUp();
        break;
    case kNewFolderTag:
        makeNewFolder();
        break;
    default:
        UModalDialog::notify(sender, message);
        break;
    }
}

bool UFileDialog::enterFolder(const FNPath& folder)
{
    // folderExists takes a non-const path, so it works on a copy. Nothing in the dialog changes
    // when the folder does not exist.
    FNPath probe(folder);
    if (!FNFileSystem::instance().folderExists(&probe))
        return false;
    // m_folder is set first because the caption and the list are both built from it; the callback
    // comes last, when the list already shows the new folder.
    m_folder = probe;
    m_lookIn->setString(textOf(nativeText(m_folder)));
    updateCaption();
    fillList();
    m_selector.callback().newSelectedFolder(&m_folder);
    return true;
}

bool UFileDialog::goUp()
{
    // Ascends on a copy, so m_folder keeps its value at the root or when the parent cannot be
    // entered.
    FNPath parent(m_folder);
    return parent.ascend() && enterFolder(parent);
}

bool UFileDialog::makeNewFolder()
{
    FNPath folder(newFolderText.get(), m_folder, FPath::kFolder);
    folder.makeUnique();
    return FNFileSystem::instance().createFolder(&folder) && enterFolder(folder);
}

void UFileDialog::setFileName(const char16* text)
{
    m_name->setString(text);
}

bool UFileDialog::selectFilter(int32 index)
{
    if (index < 0 || index >= static_cast<int32>(m_filters.entries().size()))
        return false;
    // Setting the value leads through notify back into this method. The comparison ends that loop,
    // because by then the value equals index.
    if (m_types->getValue() != index)
        m_types->setValue(index);
    fillList();
    // A filter entry need not have a file type behind it; the callback then hears nothing, though
    // the list is still refiltered.
    if (FFileType* type = m_selector.fileTypeAt(index))
        m_selector.callback().newFileType(type);
    return true;
}

// Rebuilds rows and entries for m_folder with the current filter. Folders and files are gathered
// separately so that folders come first, each group in the iterator's order. Hidden entries are
// skipped, and without an iterator the list stays empty.
void UFileDialog::fillList()
{
    m_filling = true;
    m_rows->removeAll();
    m_entries.clear();
    OPtr<FFileIterator> iterator = adoptRef(FNFileSystem::instance().newIterator(&m_folder, 0));
    std::vector<IPtr<FNPath>> folders;
    std::vector<IPtr<FNPath>> files;
    const std::vector<FileDialogFilters::Entry>& filters = m_filters.entries();
    int32 index = getFilterIndex();
    bool folderKind = m_selector.getKind() == UFileSelector::kChooseFolder;
    for (FPath* entry = iterator ? iterator->next() : nullptr; entry; entry = iterator->next()) {
        if (!entry->isVisible())
            continue;
        if (entry->isFolder())
            folders.push_back(adoptRef(new FNPath(*entry)));
        else if (!folderKind && (index < 0 || index >= static_cast<int32>(filters.size()) || filters[index].accepts(entry->getName())))
            files.push_back(adoptRef(new FNPath(*entry)));
    }
    for (const IPtr<FNPath>& folder : folders) {
        String row(folder->getName());
        // The mark goes on the row text alone; the entry keeps the plain path, so picking a row
        // never has to strip it.
        row.append(kFolderMark);
        m_rows->addString(textOf(row));
        m_entries.push_back(folder);
    }
    for (const IPtr<FNPath>& file : files) {
        m_rows->addString(textOf(String(file->getName())));
        m_entries.push_back(file);
    }
    m_filling = false;
}

void UFileDialog::updateCaption()
{
    // Without a title of its own the base is the present caption up to its first "-".
    if (m_baseTitle.isEmpty()) {
        // A caption "Export - Song" gives the base "Export", and entering /tmp then shows "Export
        // - [/tmp]". The base is kept in m_baseTitle, so later folders do not cut the caption
        // again; a caption without "-" is taken whole.
        String present(getName());
        present.toWideString();
        std::u16string text(textOf(present));
        text = text.substr(0, text.find(u'-'));
        while (!text.empty() && text.back() == u' ')
            text.pop_back();
        m_baseTitle.assign(text.c_str());
    }
    String caption(m_baseTitle);
    caption.append(u" - [");
    caption.append(nativeText(m_folder));
    caption.append(u"]");
    setTitle(textOf(caption));
}

void UFileDialog::pickRow(int32 row)
{
    if (row < 0 || row >= static_cast<int32>(m_entries.size()))
        return;
    // Holds its own reference, because entering the folder refills the list and clears m_entries
    // while the path is still in use.
    IPtr<FNPath> entry = m_entries[static_cast<size_t>(row)];
    if (entry->isFolder()) {
        enterFolder(*entry);
        return;
    }
    setFileName(textOf(String(entry->getName())));
    m_selector.callback().newSelectedPath(entry);
}

// Takes the text between pairs of quotation marks: "a.txt" "b.txt" gives a.txt and b.txt. An empty
// pair is skipped and an unclosed mark ends the search, so "a" "b without its last mark gives just
// a. If no quoted name is found, the whole text is one name, and an empty field gives none.
std::vector<String> UFileDialog::fieldNames() const
{
    String whole(m_name->getString());
    whole.toWideString();
    std::u16string text(textOf(whole));
    std::vector<String> names;
    size_t at = text.find(u'"');
    while (at != std::u16string::npos) {
        size_t end = text.find(u'"', at + 1);
        if (end == std::u16string::npos)
            break;
        if (end > at + 1)
            names.emplace_back(text.substr(at + 1, end - at - 1).c_str());
        at = text.find(u'"', end + 1);
    }
    if (names.empty() && !text.empty())
        names.emplace_back(text.c_str());
    return names;
}

FNPath UFileDialog::resolve(const String& name, uint16 kind) const
{
    String text(name);
    text.toWideString();
    // A leading "/" marks a full path; other text is placed under m_folder. The text is widened
    // first, since the test reads a wide character.
    if (text.getChar16(0) == u'/') {
        FNPath path(kind);
        path.setPathText(text.wideText());
        return path;
    }
    return FNPath(text.wideText(), m_folder, kind);
}

// The filter list can be longer than the selector's types: with three types, filter index 3 gives
// -1.
int32 UFileDialog::chosenTypeIndex() const
{
    int32 index = getFilterIndex();
    return index >= 0 && index < m_selector.fileTypeCount() ? index : -1;
}

bool UFileDialog::mayReplace(FNPath& path)
{
    String message(replaceText.get());
    message.append(nativeText(path));
    message.append(u"?");
    // An answer of 1 stands for the first button, Yes; another answer means the file is not to be
    // replaced.
    return showAlert(textOf(message), kAlertQuestion, yesText.get(), noText.get()) == 1;
}

bool UFileDialog::confirm()
{
    bool done = m_selector.getKind() == UFileSelector::kChooseFolder ? confirmFolder() : confirmFiles();
    if (!done)
        return false;
    // Set before closing, since run reads it as soon as the modal loop ends. A failed confirm
    // returns earlier and leaves the dialog open.
    m_confirmed = true;
    closeNow();
    return true;
}

bool UFileDialog::confirmFiles()
{
    std::vector<String> names = fieldNames();
    if (names.empty())
        return false;
    FNFileSystem& files = FNFileSystem::instance();
    FNPath first = resolve(names[0], FPath::kFile);
    FNPath asFolder = resolve(names[0], FPath::kFolder);
    // A single name that is an existing folder is a move, not a choice: the dialog enters it,
    // changes the name field and stays open.
    if (names.size() == 1 && files.folderExists(&asFolder)) {
        setFileName(nullptr);
        enterFolder(asFolder);
        return false;
    }
    int32 typeIndex = chosenTypeIndex();
    m_selector.setSelectedFileType(typeIndex);
    FFileType* type = m_selector.fileTypeAt(typeIndex);
    int32 kind = m_selector.getKind();
    if (kind == UFileSelector::kSaveFile) {
        OPtr<FNPath> path = adoptRef(new FNPath(first));
        // The type and its extension are applied before the existence test, so the question about
        // replacing names the path that would really be returned.
        if (type) {
            path->setFileType(*type);
            path->applyFileTypeExtension(false);
        }
        if (!files.exists(path) || mayReplace(*path))
            m_selector.addResult(path.take());
        m_selector.callback().okClicked(true);
        return true;
    }
    // Paths are collected here first and given to the selector after the loop. If the third of
    // three names does not exist, none of the three is added and the dialog stays open.
    std::vector<OPtr<FNPath>> chosen;
    for (const String& name : names) {
        OPtr<FNPath> path = adoptRef(new FNPath(resolve(name, FPath::kFile)));
        if (!files.exists(path))
            return false;
        // One file of a multiple selection comes back as the one path, without type.
        if (type && (kind == UFileSelector::kOpenFile || names.size() > 1))
            path->setFileType(*type);
        chosen.push_back(std::move(path));
        // The single-file kind takes the first name and ignores further quoted ones.
        if (kind == UFileSelector::kOpenFile)
            break;
    }
    for (OPtr<FNPath>& path : chosen)
        m_selector.addResult(path.take());
    m_selector.callback().okClicked(true);
    return true;
}

bool UFileDialog::confirmFolder()
{
    std::vector<String> names = fieldNames();
    // An empty field means the folder being looked in; otherwise the first name is resolved as a
    // folder, and it must exist.
    OPtr<FNPath> folder = adoptRef(new FNPath(names.empty() ? m_folder : resolve(names[0], FPath::kFolder)));
    if (!FNFileSystem::instance().folderExists(folder))
        return false;
    m_selector.addResult(folder.take());
    return true;
}

void UFileDialog::restoreLocation()
{
    UPoint* stored = DialogLocation(kSettingsSection, kLocationKey).stored();
    if (!stored)
        return;
    Rect screen = PlatformScreen::getScreenRect();
    screen.right -= kLocationMargin;
    screen.bottom -= kLocationMargin;
    // On a 1920 x 1080 screen the limits become 1915 and 1075, so a stored x of 1917 is dropped.
    if (!screen.pointInside(*stored))
        return;
    keepPlacement();
    setPosition(*stored);
}

void UFileDialog::closeNow()
{
    // The place is read from the window, so it is stored before the base closes it; a further call
    // while closing does not store again.
    if (!isClosing())
        DialogLocation(kSettingsSection, kLocationKey).store(*this);
    UModalDialog::closeNow();
}

bool UFileDialog::run()
{
    FNPath* start = m_selector.getDefaultPath();
    FNPath folder(FNFileSystem::instance().getDefaultPath());
    if (start) {
        folder = *start;
        // A default path of /a/b.txt opens /a with b.txt in the name field. The folder kind uses
        // the folder and leaves the field empty.
        if (start->isFile()) {
            folder.ascend();
            if (m_selector.getKind() != UFileSelector::kChooseFolder)
                setFileName(textOf(String(start->getName())));
        }
    }
    // A start that is gone (or the bare root) opens the root's listing or the current folder.
    if (!enterFolder(folder))
        enterFolder(FNFileSystem::instance().getDefaultPath());
    restoreLocation();
    beginModal();
    // A cancelled file dialog reports false here, while confirmFiles has already reported true.
    // The folder kind gets no okClicked either way.
    if (!m_confirmed && m_selector.getKind() != UFileSelector::kChooseFolder)
        m_selector.callback().okClicked(false);
    return m_confirmed;
}

bool runFileDialog(UFileSelector& selector)
{
    // The reference held here keeps the dialog alive after its window closes, while run still
    // reads m_confirmed.
    OPtr<UFileDialog> dialog = adoptRef(new UFileDialog(selector));
    return dialog->run();
}

bool runFolderDialog(UFileSelector& selector)
{
    OPtr<UFileDialog> dialog = adoptRef(new UFileDialog(selector));
    return dialog->run() && selector.resultCount() > 0;
}

} // namespace Quillmark

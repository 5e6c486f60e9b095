/*
 * Keeps a path as folder text, name and kind, and converts it from and to native paths, streams,
 * attributes and preferences. Whole texts are split by setPathText, while stored folder texts go
 * through repairFolder; both leave backslashes as separators, and the later steps rely on a folder
 * that ends in one. Questions about the disk go to the single FNFileSystem instance, mostly with a
 * copy of the path, since the file system may respell what it is given. makeRelative and
 * resolveAgainst are counterparts: the first writes leading "..\" steps, the second walks them.
 */
#include "base/objects/files/FNPath.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/string/CodePage.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/text/CmString.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/streams/StringStreamForm.h"
#include "base/objects/text/TranslatableText.h"
#include "base/objects/files/FFileIterator.h"
#include "platform/files/StandardFolders.h"
#include "base/core/runtime/IDefaultPool.h"
#include "base/objects/files/FNFileSystem.h"

namespace Quillmark {

QM_REGISTER_CLASS(FNPath, &FPath::metaClassRecord);

namespace {

// The preference section of the paths kept between sessions.
constexpr const char8* kDefaultPathSection = "Default Paths";
// Separator styles of the stored forms.
constexpr int32 kOldRecord = 0;
// These numbers stand in stored data, so they must not change. writeToStream writes kBackslashes;
// kSlashes is only read.
constexpr int32 kBackslashes = 1;
constexpr int32 kSlashes = 2;
// Bytes of an old record's fields that have no meaning any more.
constexpr int64 kOldRecordFields = 2 + 4 + 2 + 32;

FUnknown* createPathInterface()
{
    // The new object's first reference passes to the caller.
    return &(new FNPath)->access();
}

MetaClass pathInterfaceRecord(nullptr, createPathInterface, &IPathAccess::iid);
MetaClass pathInterfaceRecord2(nullptr, createPathInterface, &IPathAccess::iidVersion1);

// The application data folder as a path, made by its class id.
constexpr FUID kApplicationDataFolderId { 0xD4AD0E4B, 0x47794433, 0xB867CFBC, 0x43DD79C4 };

FUnknown* createApplicationDataFolder()
{
    auto* folder = new FNPath(FPath::kFolder);
    // The result is not tested: without a known folder the caller still gets an object, whose path
    // was not set.
    FNPath::getStandardFolder(FNPath::kApplicationData, *folder);
    return &folder->access();
}

MetaClass applicationDataFolderRecord(nullptr, createApplicationDataFolder, &kApplicationDataFolderId);

TranslatableText untitledText { u"Untitled" };

void slashesToBackslashes(String& text)
{
    text.replaceChars(u"/", FPath::kSeparator);
}

// A ".." step followed by a separator at position.
// The value of the decimal digits that end text and where they start; -1 without digits.
int32 trailingNumber(const ConstString& text, int32& start)
{
    start = text.length();
    while (start > 0 && text.getChar16(static_cast<uint32>(start - 1)) >= u'0'
        && text.getChar16(static_cast<uint32>(start - 1)) <= u'9')
        --start;
    if (start == text.length())
        return -1;
    // The limit keeps the value inside int32: the loop goes on only below 134217727, so the
    // largest result is 134217726 * 10 + 9 = 1342177269. Further digits are not read. "file-07"
    // gives 7 with start at 5.
    int64 value = 0;
    for (int32 i = start; i < text.length() && value < 0x7FFFFFF; ++i)
        value = value * 10 + (text.getChar16(static_cast<uint32>(i)) - u'0');
    return static_cast<int32>(value);
}

bool isParentStep(const ConstString& folder, int32 position)
{
    return folder.length() - position >= 3 && folder.getChar16(static_cast<uint32>(position)) == u'.'
        && folder.getChar16(static_cast<uint32>(position + 1)) == u'.';
}

// The application's preferences, when it has any.
OPtr<IDefaultPool> preferences()
{
    ClassFactory* factory = ClassFactory::instance();
    return factory ? adoptRef(static_cast<IDefaultPool*>(factory->createObject(IDefaultPool::iid))) : nullptr;
}

} // namespace

FNPath::FNPath(uint16 kind)
{
    m_kind = kind;
}

FNPath::FNPath(const char16* text, uint16 kind)
{
    // The kind is set before the text, because setPathText turns a root path into a folder
    // whatever kind was asked for.
    m_kind = kind;
    setPathText(text);
}

FNPath::FNPath(const char16* name, const FNPath& folderPath, uint16 kind)
{
    m_name.assign(name);
    m_kind = kind;
    folderPath.getFullPath(m_folder);
    // The name is joined directly to the folder text, so "\home\a" must become "\home\a\".
    if (!FPath::endsWithSeparator(m_folder))
        m_folder.append(kSeparator);
}

FNPath::FNPath(const FNPath& other)
    : FPath(other)
    , m_sizeHint(other.m_sizeHint)
{
}

FNPath::FNPath(const FPath& other)
    : FPath(other)
{
    m_attributes = 0;
}

FNPath::FNPath(const char16* name, int32 standardFolder, uint16 kind, const char16* subPath, bool create)
{
    m_name.assign(name);
    m_kind = kind;
    setStandardFolder(standardFolder, subPath, create);
}

FNPath::FNPath(const FNPath& base, const FNPath& target)
{
    // A failure of makeRelative is not reported here; the path then keeps its default state.
    makeRelative(&base, &target);
}

FNPath& FNPath::operator=(const FNPath& other)
{
    // The size hint is not taken over here, unlike in the copy constructor.
    if (this == &other)
        return *this;
    m_name.assign(other.m_name);
    m_kind = other.m_kind;
    m_fileType.assign(other.m_fileType);
    m_folder.assign(other.m_folder);
    return *this;
}

bool FNPath::isEqual(const CmObject* other) const
{
    return other == this || (other && other->isTypeOf("FNPath", true) && compare(other) == 0);
}

// Orders by folder, then by name. Kind and file type do not count, so a file path and a folder
// path of the same text are equal; makeRelative and levelsUpTo build on this.
int32 FNPath::compare(const CmObject* other) const
{
    if (!other || !other->isTypeOf("FNPath", true))
        return -1;
    auto* path = static_cast<const FNPath*>(other);
    int32 result = m_folder.compare(path->m_folder);
    if (result != 0)
        return result;
    return m_name.compare(path->m_name);
}

bool FNPath::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream)
        return false;
    int32 style = kOldRecord;
    int16 kind = kFile;
    // The order of the fields must match writeToStream: name, file type, style, kind, folder.
    // After a failure here the name and type may already be replaced, while kind and folder are
    // untouched.
    if (!readStringFromStreamer(m_name, context) || !m_fileType.readFromStream(context)
        || !stream->readInt32(style) || !stream->readInt16(kind))
        return false;
    m_kind = static_cast<uint16>(kind);
    m_folder.assign("");
    // An old record carries no folder text. Its 2 + 4 + 2 + 32 = 40 bytes are skipped so that the
    // stream stands at whatever follows the path.
    bool read = style == kBackslashes || style == kSlashes ? readStringFromStreamer(m_folder, context)
                                                           : stream->skip(kOldRecordFields);
    repairFolder(style == kSlashes);
    return read;
}

bool FNPath::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream)
        return false;
    CmString::writeStringToStream(m_name, context);
    m_fileType.writeToStream(context);
    stream->writeInt32(kBackslashes);
    stream->writeInt16(static_cast<int16>(m_kind));
    CmString::writeStringToStream(m_folder, context);
    // The single writes are not tested; the context is asked once at the end whether an error
    // occurred.
    return context.checkError() == 0;
}

// Values equal to the defaults of restoreAttributes are left out: an empty name or folder and the
// kind kFile. A new default there would change the meaning of what is already stored.
bool FNPath::storeAttributes(FAttributes& attributes)
{
    if (!m_name.isEmpty())
        attributes.setString("Name", m_name, true);
    if (!m_folder.isEmpty())
        attributes.setString("Path", m_folder, true);
    if (m_kind != kFile)
        attributes.setInt64("Type", m_kind);
    if (!isFolder() && m_fileType.isValid())
        attributes.storeObject("FileType", m_fileType);
    return true;
}

bool FNPath::restoreAttributes(FAttributes& attributes)
{
    m_name.assign("");
    m_folder.assign("");
    attributes.getString("Name", m_name);
    attributes.getString("Path", m_folder);
    int64 kind = kFile;
    attributes.getInt64("Type", kind);
    m_kind = static_cast<uint16>(kind);
    // isFolder depends on the kind, which therefore has to be restored before this test.
    if (!isFolder())
        attributes.restoreObject("FileType", m_fileType);
    // storeAttributes writes no "PathType", so a missing value has to mean backslashes. Any other
    // value has the slashes converted.
    int64 style = kBackslashes;
    attributes.getInt64("PathType", style);
    repairFolder(style != kBackslashes);
    return true;
}

CmObject* FNPath::clone() const
{
    return new FNPath(*this);
}

void FNPath::applyFileTypeExtension(bool cutOld)
{
    const FString& extension = m_fileType.getDosType();
    if (extension.isEmpty() || extensionStart(true) >= 0)
        return;
    int32 start = extensionStart(false);
    // start is the first character after the dot, so the cut at start - 1 takes the dot too:
    // "a.txt" has start 2 and is cut to "a".
    if (cutOld && start > 0)
        m_name.remove(static_cast<uint32>(start - 1));
    // One place is for the dot: with an extension of three characters the name may keep
    // kMaxNameLength - 4. The name is shortened, never the extension.
    int32 limit = kMaxNameLength - 1 - extension.length();
    if (m_name.length() > limit)
        m_name.remove(static_cast<uint32>(limit < 0 ? 0 : limit));
    m_name.append(u'.');
    m_name.append(extension);
}

// Tries names of the form base, "-", number, extension until exists() finds none: a taken
// "report.txt" becomes "report-01.txt". A name that is free already stays unchanged.
bool FNPath::makeUnique()
{
    if (m_name.isEmpty())
        m_name.assign(untitledText.get());
    if (!exists())
        return true;
    String extension;
    bool hasExtension = getExtension(extension);
    String base;
    getNameWithoutExtension(base, true);
    if (base.isEmpty())
        base.assign("file");
    int32 number = 1;
    int32 digits = 0;
    int32 value = trailingNumber(base, digits);
    // A number already behind a "-" is continued and not doubled: "photo-07" has its digits at 6,
    // so the base becomes "photo" and the count starts at 8. "photo7" has no "-" and gives
    // "photo7-01".
    if (value >= 0 && digits > 0 && base.getChar16(static_cast<uint32>(digits - 1)) == u'-') {
        number = value + 1;
        base.remove(static_cast<uint32>(digits - 1));
    }
    // Room for the base so that base, "-", the number, "." and the extension stay a name.
    int32 limit = hasExtension ? kMaxNameLength - 4 - extension.length() : kMaxNameLength - 3;
    // The 4 taken off the limit are "-", two digits and the dot. A number above 100 has more
    // digits, so the base gives up two more places, but keeps at least one character.
    auto shorten = [&] {
        if (number > 100)
            limit -= 2;
        if (base.length() > limit)
            base.remove(static_cast<uint32>(limit < 1 ? 1 : limit));
    };
    shorten();
    // Folders skip the listing further down and count up one by one.
    bool listed = isFolder();
    for (;;) {
        String suffix;
        suffix.printf("-%02d", number);
        m_name.assign(base);
        m_name.append(suffix);
        if (hasExtension) {
            m_name.append(u'.');
            m_name.append(extension);
        }
        ++number;
        if (!exists())
            return true;
        if (listed)
            continue;
        // Set before the call, so the folder is listed at most once. A proposal of 0 leaves the
        // counter as it is, and a proposed name still has to pass exists().
        listed = true;
        int32 proposal = highestNumberBeside();
        if (proposal > 0) {
            number = proposal;
            shorten();
        }
    }
}

bool FNPath::exists()
{
    // A copy: the file system gives a path found ignoring letter case the spelling on disk,
    // and the name here must stay as asked.
    FNPath probe(*this);
    FNFileSystem& fileSystem = FNFileSystem::instance();
    return isFolder() ? fileSystem.folderExists(&probe) : fileSystem.exists(&probe);
}

int32 FNPath::highestNumberBeside()
{
    // The parent is reached on a copy, since m_name is still needed for the comparison. A path
    // without a parent gives 0, which makeUnique takes as no proposal.
    FNPath parent(*this);
    if (!parent.ascend())
        return 0;
    OPtr<FFileIterator> entries = adoptRef(FNFileSystem::instance().newIterator(&parent, 0));
    if (!entries)
        return 0;
    int32 length = m_name.length();
    int32 highest = 0;
    while (FPath* entry = entries->next()) {
        const FString& name = entry->getName();
        // Only names as long as m_name count, and their beginning must match it ignoring letter
        // case.
        if (name.length() != length || name.compare(m_name, length > 3 ? length - 3 : 0, ConstString::kIgnoreCase) != 0)
            continue;
        String stem;
        entry->getNameWithoutExtension(stem, false);
        int32 start = 0;
        int32 value = trailingNumber(stem, start);
        // The result is one past the highest number: a stem that ends in 17 proposes 18.
        if (value >= 0 && value + 1 > highest)
            highest = value + 1;
    }
    return highest;
}

bool FNPath::getStandardFolder(int32 standardFolder, FNPath& folder)
{
    std::string native;
    switch (standardFolder) {
    case kApplicationData:
        native = platform::applicationDataFolder();
        // Without an application data folder the folder of the module serves instead.
        if (native.empty())
            native = platform::moduleFolder();
        break;
    case kTemporary:
        native = platform::temporaryFolder();
        break;
    case kModule:
        native = platform::moduleFolder();
        break;
    case kSystem:
        native = platform::systemFolder();
        break;
    default:
        return false;
    }
    // The caller's folder is written only after this test, so it is unchanged whenever the answer
    // is false.
    if (native.empty())
        return false;
    folder.setNativePath(native.c_str(), kFolder);
    return true;
}

bool FNPath::setStandardFolder(int32 standardFolder, const char16* subPath, bool create)
{
    // A number outside this range leaves m_folder alone, and subPath is then added to the folder
    // the path already has.
    if (standardFolder >= kApplicationData && standardFolder <= kSystem) {
        FNPath folder(kFolder);
        if (!getStandardFolder(standardFolder, folder))
            return false;
        folder.getFullPath(m_folder);
        if (!FPath::endsWithSeparator(m_folder))
            m_folder.append(kSeparator);
    }
    if (!folderReady(create))
        return false;
    if (!subPath || !*subPath)
        return true;
    String sub(subPath);
    slashesToBackslashes(sub);
    m_folder.append(sub);
    // Without create the subfolder is not looked for, so true does not mean that it exists. When
    // making it fails, m_folder has already been extended.
    if (create && !folderReady(true))
        return false;
    if (!FPath::endsWithSeparator(m_folder))
        m_folder.append(kSeparator);
    return true;
}

bool FNPath::folderReady(bool create)
{
    // The test needs a path object of its own: m_folder alone, without m_name, and spelled as the
    // file system may change it.
    FNPath folder(m_folder.wideText(), kFolder);
    FNFileSystem& fileSystem = FNFileSystem::instance();
    if (fileSystem.folderExists(&folder))
        return true;
    return create && fileSystem.createFolder(&folder);
}

void FNPath::determineFileType(bool probeContent)
{
    m_fileType.clear();
    if (isFolder())
        return;
    String extension;
    bool hasExtension = extensionStart(false) > 0 && getExtension(extension);
    const FFileType* known = hasExtension ? FFileType::findByExtension(extension.wideText()) : nullptr;
    if (!known && probeContent)
        known = detectFileType();
    if (known) {
        m_fileType.assign(*known);
        return;
    }
    if (!hasExtension)
        extension.assign("???");
    m_fileType.setDosType(extension);
    m_fileType.setUnixType(extension);
}

const FFileType* FNPath::detectFileType() const
{
    // The opened stream takes the path's type: the probe gets a placeholder so that asking
    // for it does not come back here.
    FNPath probe(*this);
    probe.m_fileType.setDosType(ConstString("???"));
    FNFileSystem& fileSystem = FNFileSystem::instance();
    FStream* stream = fileSystem.openStream(&probe, FFileSystem::kRead | FFileSystem::kShareRead, nullptr);
    if (!stream)
        return nullptr;
    const FFileType* detected = FFileType::detect(stream);
    fileSystem.closeStream(stream);
    return detected;
}

// Only a leading backslash counts, so "archive:\x" is not absolute here.
bool FNPath::isAbsolute() const
{
    return !m_folder.isEmpty() && m_folder.getChar16(0) == kSeparator;
}

bool FNPath::setPath(const ConstString& text, uint16 kind)
{
    m_kind = kind;
    String copy(text);
    setPathText(copy.wideText());
    return true;
}

void FNPath::storeAsDefaultPath(const char8* key) const
{
    OPtr<IDefaultPool> pool = preferences();
    if (!key || !*key || !pool)
        return;
    String text;
    getFullPath(text);
    text.toWideString();
    pool->setString(kDefaultPathSection, key, text.wideText());
}

bool FNPath::restoreDefaultPath(const char8* key)
{
    OPtr<IDefaultPool> pool = preferences();
    const char16* text = pool && key ? pool->getString(kDefaultPathSection, key) : nullptr;
    if (!text)
        return false;
    // setPathText makes a stored root path a folder; the kind the caller gave this object is put
    // back. The file type is cleared because it belonged to the former path.
    uint16 kind = m_kind;
    setPathText(text);
    m_kind = kind;
    m_fileType.clear();
    return true;
}

bool FNPath::isRootPath(const ConstString& text) const
{
    return text.length() == 1 && text.getChar16(0) == kSeparator;
}

bool FNPath::makeValid(char16 replacement)
{
    // Name and folder have separate rules: a backslash is replaced in the name but kept in the
    // folder, where it separates.
    m_name.trim();
    makeValidFileName(m_name, replacement, false);
    makeValidFolder(m_folder, replacement);
    return true;
}

bool FNPath::getNativePath(std::string& out) const
{
    out.clear();
    String full;
    getFullPath(full);
    full.replaceChars(u"\\", u'/');
    // After the conversion length() counts UTF-8 bytes, so the limit below is one of bytes, not of
    // characters. A false answer leaves out empty; an empty path gives true with an empty text,
    // which callers have to test for.
    if (!full.isEmpty() && !full.toMultiByte(kCodePageUtf8))
        return false;
    if (full.length() >= kMaxNativePath)
        return false;
    out.assign(full.narrowText(), static_cast<size_t>(full.length()));
    return true;
}

// Splits at the last separator: "./docs/a.txt" gives the folder "docs\" and the name "a.txt", and
// "/home/a/" gives "\home\" and "a". Null changes nothing. The kind stays as it is except for a
// root path.
void FNPath::setPathText(const char16* text)
{
    if (!text)
        return;
    String path(text);
    // This comes first because the tests below know only the backslash.
    slashesToBackslashes(path);
    if (path.length() >= 2 && path.getChar16(0) == u'.' && path.getChar16(1) == kSeparator)
        path.remove(0, 2);
    // The length test keeps a lone "\", which is the root and would otherwise become an empty
    // path.
    if (path.length() > 1 && FPath::endsWithSeparator(path))
        path.remove(static_cast<uint32>(path.length() - 1));
    if (isRootPath(path)) {
        m_folder.take(path);
        m_name.assign("");
        m_kind = kFolder;
        return;
    }
    int32 last = path.findPrev(-1, kSeparator);
    if (last < 0) {
        m_folder.assign("");
        m_name.take(path);
        return;
    }
    // The name has to be taken out before the text is cut down to the folder.
    path.extract(m_name, static_cast<uint32>(last + 1));
    path.remove(static_cast<uint32>(last + 1));
    m_folder.take(path);
}

void FNPath::setNativePath(const char8* text, uint16 kind)
{
    String path;
    // Null counts as empty text here and clears the path, while setPathText would ignore it.
    path.assignUtf8(text ? text : "");
    m_kind = kind;
    setPathText(path.wideText());
}

// Climbs from the target's folder until it meets base or one of its parents, collecting the names
// passed on the way, then puts one "..\" in front for each level from base up to there. For base
// \a\b\c and target \a\d\e.txt the climb collects "d\" and stops at \a, two levels above base:
// "..\..\d\e.txt".
bool FNPath::makeRelative(const FNPath* base, const FNPath* target)
{
    if (!base || !target || !base->isFolder() || !target->isAbsolute())
        return false;
    if (target->compare(base) == 0) {
        setRelative(*target, String(), ConstString("."));
        return true;
    }
    FNPath current(*target);
    current.ascend();
    // A target directly in the root has no folder name to collect: from base \a\b, \x becomes
    // "..\..\x".
    bool targetInRoot = current.isRoot();
    String folder;
    if (current.compare(base) == 0) {
        setRelative(*target, folder, target->m_name);
        return true;
    }
    for (;;) {
        if (!targetInRoot) {
            // The climb goes upwards, so each name goes in front of those collected before,
            // separator first and then the name before it.
            folder.insertAt(0, u"\\");
            folder.insertAt(0, current.m_name);
            // The top is reached without a common folder, as with a relative base; the target is
            // then taken over as it is, still absolute.
            if (!current.ascend()) {
                *this = *target;
                return true;
            }
        }
        int32 levels = base->levelsUpTo(current);
        if (levels >= 0) {
            for (int32 i = 0; i < levels; ++i)
                folder.insertAt(0, u"..\\");
            setRelative(*target, folder, target->m_name);
            return true;
        }
        if (targetInRoot) {
            *this = *target;
            return true;
        }
    }
}

bool FNPath::makeRelativeTo(const FNPath& base)
{
    if (!isAbsolute())
        return false;
    // makeRelative overwrites this object while it reads the target, so the target must be a copy.
    FNPath target(*this);
    return makeRelative(&base, &target);
}

// Gives a new path with one reference for the caller, or null when this path is absolute already.
// With base \a\b\c, "..\..\d\e.txt" goes up twice to \a, then down into "d" and to "e.txt":
// \a\d\e.txt.
FNPath* FNPath::resolveAgainst(const FNPath& base) const
{
    if (isAbsolute())
        return nullptr;
    auto* result = new FNPath(base);
    result->m_fileType.assign(m_fileType);
    int32 position = 0;
    for (; isParentStep(m_folder, position); position += 3)
        result->ascend();
    if (m_name.compare(ConstString(".")) == 0)
        return result;
    if (m_name.compare(ConstString("..")) == 0) {
        result->ascend();
        return result;
    }
    while (position < m_folder.length()) {
        int32 end = m_folder.findNext(position, kSeparator);
        // Ends the loop when no separator follows, and at an empty component.
        if (end <= position)
            break;
        String component;
        m_folder.extract(component, static_cast<uint32>(position), end - position);
        result->descend(component, kFolder);
        position = end + 1;
    }
    result->descend(m_name, m_kind);
    return result;
}

bool FNPath::resolveInPlace(const FNPath& base)
{
    FNPath* result = resolveAgainst(base);
    if (!result)
        return false;
    *this = *result;
    // The assignment copied the contents, so the reference from resolveAgainst has to be given
    // back.
    result->release();
    return true;
}

int32 FNPath::countParentSteps() const
{
    int32 steps = 0;
    // Counts steps at the start of the folder only: "..\..\d\" gives 2. Each step is three
    // characters long.
    for (int32 position = 0; isParentStep(m_folder, position); position += 3)
        ++steps;
    return steps;
}

bool FNPath::makeValidFileName(String& text, char16 replacement, bool trim)
{
    bool changed = trim && text.trim();
    if (text.length() > kMaxNameLength) {
        text.remove(static_cast<uint32>(kMaxNameLength));
        changed = true;
    }
    // replaceChars stands left of the "||" so that it runs even when the name was changed before.
    // A replacement of 0 means "_": "a:b?" becomes "a_b_".
    return text.replaceChars(u"\\*?/:<>|\"", replacement ? replacement : u'_') || changed;
}

bool FNPath::makeValidFolder(String& text, char16 replacement)
{
    bool changed = false;
    bool colonSeen = false;
    for (int32 i = 0; i < text.length(); ++i) {
        char16 c = text.getChar16(static_cast<uint32>(i));
        char16 repaired = c;
        if (c == u':') {
            // The first colon stays, since it may end a scheme such as "archive:"; later ones are
            // replaced. With replacement 0, "a:b:c*" becomes "a:b_cx".
            repaired = colonSeen ? (replacement ? replacement : u'_') : c;
            colonSeen = true;
        } else if (c == u'?') {
            repaired = replacement ? replacement : u'S';
        } else if (c == u'*') {
            repaired = replacement ? replacement : u'x';
        } else if (c == u'/' || c == u'"' || c == u'<' || c == u'>' || c == u'|') {
            repaired = replacement ? replacement : u'_';
        }
        if (repaired == c)
            continue;
        text.setChar16(static_cast<uint32>(i), repaired);
        changed = true;
    }
    return changed;
}

void FNPath::setRelative(const FNPath& target, const String& folder, const ConstString& name)
{
    // The type is asked of a copy, so that target itself stays untouched.
    FNPath typed(target);
    m_fileType.assign(typed.getFileType());
    m_folder.assign(folder);
    m_name.assign(name);
    m_kind = target.m_kind;
}

// Counts the steps up from this path: \a\b\c is 2 above-steps away from \a and 0 from itself. The
// answer -1 means that ancestor is not on the way to the top.
int32 FNPath::levelsUpTo(const FNPath& ancestor) const
{
    FNPath up(*this);
    for (int32 levels = 0;; ++levels) {
        if (up.compare(&ancestor) == 0)
            return levels;
        if (!up.ascend())
            return -1;
    }
}

void FNPath::repairFolder(bool slashes)
{
    // The conversion must precede the test of the last character, which is about the converted
    // separator. A stored "docs/sub" with a name becomes "docs\sub\"; an empty folder stays empty,
    // or a relative path would turn into one from the root.
    if (slashes)
        slashesToBackslashes(m_folder);
    if (!m_folder.isEmpty() && !m_name.isEmpty() && !FPath::endsWithSeparator(m_folder))
        m_folder.append(kSeparator);
}

} // namespace Quillmark

#include "base/objects/files/FPath.h"

#include "base/core/string/CharClasses.h"
#include "base/objects/files/FileTypeRecord.h"

namespace Quillmark {

QM_REGISTER_CLASS(FPath, &CmObject::metaClassRecord);

namespace {

uint16 kindFromInterface(int32 kind)
{
    return kind >= 1 && kind <= 3 ? static_cast<uint16>(kind) : uint16(FPath::kFile);
}

bool sameIgnoringCase(char16 a, char16 b)
{
    return a == b || charToLower16(a) == charToLower16(b);
}

void copyOut(const ConstString& text, char16* buffer)
{
    if (buffer)
        text.copyTo16(buffer, IPathAccess::kBufferSize);
}

} // namespace

FPath::FPath(const char16* name, const char16* folder, uint16 kind)
    : m_name(name)
    , m_kind(kind)
    , m_folder(folder)
{
}

FPath::FPath(const char16* path, uint16 kind)
{
    setPath(ConstString(path), kind);
}

FPath::FPath(const FPath& other)
    : CmObject()
    , m_name(other.m_name)
    , m_fileType(other.m_fileType)
    , m_attributes(other.m_attributes)
    , m_kind(other.m_kind)
    , m_folder(other.m_folder)
{
}

FPath::FPath(const char16* name, const FPath& parent, uint16 kind)
    : m_name(name)
    , m_kind(kind)
    , m_folder(parent.m_folder)
{
    if (!parent.isFolder())
        return;
    m_folder.append(parent.m_name);
    m_folder.append(kSeparator);
}

FPath::FPath(IPathAccess& other)
{
    int32 kind = kFile;
    other.getKind(kind);
    char16 buffer[IPathAccess::kBufferSize] = {};
    other.getFullPath(buffer);
    setPath(ConstString(buffer), kindFromInterface(kind));
    FileTypeRecord record {};
    other.getFileType(record);
    m_access.setFileType(record);
}

tresult FPath::queryInterface(const FUID& iid, void** obj)
{
    if (obj && (iid == IPathAccess::iid || iid == IPathAccess::iidVersion1)) {
        addRef();
        *obj = static_cast<IPathAccess*>(&m_access);
        return kResultOk;
    }
    return CmObject::queryInterface(iid, obj);
}

bool FPath::isEqual(const CmObject* other) const
{
    return other && other->isTypeOf("FPath", true) && compare(other) == 0;
}

int32 FPath::compare(const CmObject* other) const
{
    if (!other || !other->isTypeOf("FPath", true))
        return -1;
    return comparePaths(this, static_cast<const FPath*>(other), true);
}

uint32 FPath::hash(uint32 tableSize) const
{
    uint32 h = 0;
    for (uint32 i = 0; i < fullLength(); ++i)
        h = (h * 64 + fullChar(i)) % tableSize;
    return h;
}

bool FPath::readFromStream(CmStreamContext&)
{
    return false;
}

bool FPath::writeToStream(CmStreamContext&)
{
    return false;
}

CmObject* FPath::clone() const
{
    return new FPath(*this);
}

void FPath::setName(const ConstString& text)
{
    m_name.assign(text);
}

bool FPath::getExtension(String& out) const
{
    int32 start = extensionStart(true);
    if (start < 0)
        return false;
    m_name.extract(out, static_cast<uint32>(start));
    return true;
}

bool FPath::getNameWithoutExtension(String& out, bool matchFileType) const
{
    out.assign(m_name);
    int32 start = extensionStart(matchFileType);
    if (start > 0)
        out.remove(static_cast<uint32>(start - 1));
    return true;
}

bool FPath::makeUnique()
{
    return false;
}

void FPath::setFileType(const FFileType& type)
{
    m_fileType.assign(type);
}

void FPath::applyFileTypeExtension(bool)
{
}

void FPath::determineFileType(bool)
{
    String extension;
    if (!getExtension(extension))
        extension.assign("???");
    m_fileType.setDosType(extension);
    m_fileType.setUnixType(extension);
}

void FPath::descend(const ConstString& text, uint16 kind)
{
    if (!FPath::endsWithSeparator(m_folder))
        m_folder.append(kSeparator);
    if (!m_name.isEmpty()) {
        m_folder.append(m_name);
        m_folder.append(kSeparator);
    }
    m_name.assign(text);
    m_kind = kind;
}

bool FPath::ascend()
{
    m_kind = kFolder;
    if (isRootPath(m_folder)) {
        if (m_name.isEmpty())
            return false;
        m_name.assign("");
        int32 length = m_folder.length();
        if (length > 0 && FPath::endsWithSeparator(m_folder) && m_folder.getChar16(0) != kSeparator)
            m_folder.remove(static_cast<uint32>(length - 1));
        return true;
    }
    if (m_folder.isEmpty())
        return false;
    while (FPath::endsWithSeparator(m_folder))
        m_folder.remove(static_cast<uint32>(m_folder.length() - 1));
    int32 last = m_folder.findPrev(-1, kSeparator);
    if (last < 0)
        return false;
    m_folder.extract(m_name, static_cast<uint32>(last + 1));
    m_folder.remove(static_cast<uint32>(last + 1));
    return true;
}

bool FPath::isRoot() const
{
    String full;
    getFullPath(full);
    return isRootPath(full);
}

bool FPath::isAbsolute() const
{
    return m_folder.isEmpty() || m_folder.getChar16(0) == kSeparator;
}

bool FPath::isInside(const FPath& ancestor) const
{
    if (!ancestor.isFolder())
        return false;
    uint32 ancestorLength = ancestor.fullLength();
    if (ancestorLength == 0 || ancestorLength >= fullLength())
        return false;
    bool caseSensitive = isCaseSensitive();
    if (caseSensitive != ancestor.isCaseSensitive())
        return false;
    for (uint32 i = 0; i < ancestorLength; ++i) {
        char16 a = ancestor.fullChar(i);
        char16 t = fullChar(i);
        if (a != t && (caseSensitive || !sameIgnoringCase(a, t)))
            return false;
    }
    return ancestor.fullChar(ancestorLength - 1) == kSeparator || fullChar(ancestorLength) == kSeparator;
}

void FPath::setFolder(const ConstString& text)
{
    m_folder.assign(text);
    if (!m_folder.isEmpty() && !FPath::endsWithSeparator(m_folder))
        m_folder.append(kSeparator);
}

bool FPath::getFullPath(String& out) const
{
    out.assign(m_folder);
    out.append(m_name);
    return true;
}

bool FPath::setPath(const ConstString& text, uint16 kind)
{
    m_kind = kind;
    m_folder.assign(text);
    if (isRootPath(text)) {
        m_kind = kFolder;
        return true;
    }
    if (m_folder.isEmpty())
        return true;
    if (FPath::endsWithSeparator(m_folder))
        m_folder.remove(static_cast<uint32>(m_folder.length() - 1));
    int32 last = m_folder.findPrev(-1, kSeparator);
    if (last < 0)
        return true;
    m_folder.extract(m_name, static_cast<uint32>(last + 1));
    while (!m_name.isEmpty() && m_name.getChar16(0) == kSeparator)
        m_name.remove(0, 1);
    m_folder.remove(static_cast<uint32>(last + 1));
    return true;
}

bool FPath::isRootPath(const ConstString& text) const
{
    return text.length() == 1 && text.getChar16(0) == kSeparator;
}

void FPath::assign(const FPath& other)
{
    m_name.assign(other.m_name);
    m_folder.assign(other.m_folder);
    m_kind = other.m_kind;
    m_fileType.assign(other.m_fileType);
    m_attributes = other.m_attributes;
}

void FPath::setPathParts(const ConstString& folder, const ConstString& name, uint16 kind)
{
    m_folder.assign(folder);
    m_name.assign(name);
    m_kind = kind;
}

const FFileType& FPath::getFileType()
{
    if (isFolder()) {
        if (m_fileType.getName().isEmpty())
            m_fileType.setName("Directory");
        return m_fileType;
    }
    if (!m_fileType.isValid())
        determineFileType(true);
    return m_fileType;
}

int32 FPath::extensionStart(bool matchFileType) const
{
    int32 dot = m_name.findPrev(-1, u'.');
    if (dot <= 0)
        return -1;
    int32 start = dot + 1;
    if (matchFileType && m_fileType.isValid()) {
        ConstString extension(m_name, static_cast<uint32>(start));
        bool matches = extension.compare(m_fileType.getDosType(), ConstString::kIgnoreCase) == 0
            || extension.compare(m_fileType.getUnixType(), ConstString::kIgnoreCase) == 0;
        return matches ? start : -1;
    }
    return m_name.findNext(start, u' ') >= 0 ? -1 : start;
}

bool FPath::endsWithSeparator(const ConstString& text)
{
    int32 length = text.length();
    return length > 0 && text.getChar16(static_cast<uint32>(length - 1)) == kSeparator;
}

int32 FPath::comparePaths(const FPath* a, const FPath* b, bool caseSensitive)
{
    if (!a)
        return b ? -1 : 0;
    if (!b)
        return 1;
    uint32 lengthA = a->fullLength();
    uint32 lengthB = b->fullLength();
    for (uint32 i = 0; i < lengthA && i < lengthB; ++i) {
        char16 ca = a->fullChar(i);
        char16 cb = b->fullChar(i);
        if (ca == cb)
            continue;
        if (ca == kSeparator)
            return -1;
        if (cb == kSeparator)
            return 1;
        if (!caseSensitive) {
            ca = charToLower16(ca);
            cb = charToLower16(cb);
            if (ca == cb)
                continue;
        }
        return ca > cb ? 1 : -1;
    }
    if (lengthA == lengthB)
        return 0;
    return lengthA > lengthB ? 1 : -1;
}

char16 FPath::fullChar(uint32 index) const
{
    uint32 folderLength = m_folder.length();
    return index < folderLength ? m_folder.getChar16(index) : m_name.getChar16(index - folderLength);
}

tresult FPath::Access::getFullPath(char16* buffer)
{
    String full;
    m_path.getFullPath(full);
    copyOut(full, buffer);
    return kResultOk;
}

tresult FPath::Access::setPath(const char16* text, int32 kind)
{
    m_path.setPath(ConstString(text), kindFromInterface(kind));
    return kResultOk;
}

tresult FPath::Access::setName(const char16* text)
{
    m_path.setName(ConstString(text));
    return kResultOk;
}

tresult FPath::Access::getName(char16* buffer)
{
    copyOut(m_path.getName(), buffer);
    return kResultOk;
}

tresult FPath::Access::getFolder(char16* buffer)
{
    copyOut(m_path.getFolder(), buffer);
    return kResultOk;
}

tresult FPath::Access::getKind(int32& kind)
{
    if (m_path.isFile())
        kind = kFile;
    else if (m_path.isFolder())
        kind = kFolder;
    else if (m_path.isLink())
        kind = kLink;
    return kResultOk;
}

tresult FPath::Access::descend(const char16* text, int32 kind)
{
    m_path.descend(ConstString(text), kindFromInterface(kind));
    return kResultOk;
}

tresult FPath::Access::ascend()
{
    m_path.ascend();
    return kResultOk;
}

tresult FPath::Access::getFileType(FileTypeRecord& record)
{
    m_path.getFileType().toRecord(record);
    return kResultOk;
}

tresult FPath::Access::setFileType(const FileTypeRecord& record)
{
    FFileType type;
    type.fromRecord(record);
    m_path.setFileType(type);
    return kResultOk;
}

tresult FPath::Access::makeUnique()
{
    m_path.makeUnique();
    return kResultOk;
}

tresult FPath::Access::clone(IPathAccess*& result)
{
    auto* copy = static_cast<FPath*>(m_path.clone());
    result = copy ? &copy->m_access : nullptr;
    return kResultOk;
}

tresult FPath::Access::applyFileTypeExtension(bool replace)
{
    m_path.applyFileTypeExtension(replace);
    return kResultOk;
}

tresult FPath::Access::getExtension(char16* buffer)
{
    String extension;
    if (!m_path.getExtension(extension) || extension.length() >= 32)
        return kResultFalse;
    copyOut(extension, buffer);
    return kResultOk;
}

tresult FPath::Access::getNameWithoutExtension(char16* buffer)
{
    String name;
    if (!m_path.getNameWithoutExtension(name, false))
        return kResultFalse;
    copyOut(name, buffer);
    return kResultOk;
}

} // namespace Quillmark

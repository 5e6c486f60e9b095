/*
 * Supplies neutral answers for the primitive file operations and builds copying and counting on
 * top of them, so a concrete file system gets both by overriding the primitives. A copy runs from
 * copy through copyTo, which opens both streams, to copyStreams, which moves the blocks and
 * reports progress. The static helpers take virtual path texts apart: findSchemeEnd locates the
 * scheme, the host helpers take the volume key after it, and the volume name, inner path and root
 * test build on those results. The helpers work on text alone and touch no file.
 */
#include "base/objects/files/FFileSystem.h"

#include "base/core/object/OPtr.h"
#include "base/objects/files/FPath.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/text/TranslatableText.h"
#include "base/objects/files/FFileIterator.h"
#include "base/objects/urls/FUrl.h"
#include "base/core/runtime/UProgressContext.h"

#include <memory>
#include <string_view>

namespace Quillmark {

MetaClass FFileSystem::metaClassRecord { "FFileSystem", nullptr, nullptr, &CmObject::metaClassRecord };

namespace {

using TextView = std::u16string_view;

constexpr TextView kSchemeSeparator = u":\\\\";
constexpr TextView kDoubleSeparator = u"\\\\";
constexpr int32 kLongestScheme = 12;
constexpr int64 kLargestProgress = 0x7FFFFFFF;

TranslatableText copyingFileText { u"Copying File: " };

// A text without wide characters gives an empty view, so the searches below need no null check.
TextView viewOf(const ConstString& text)
{
    const char16* wide = text.wideText();
    return wide ? TextView(wide, static_cast<size_t>(text.length())) : TextView();
}

// The folder text, or the name when the folder text is empty: where a virtual path keeps
// its scheme.
const FString& schemeText(const FPath& path)
{
    return path.getFolder().isEmpty() ? path.getName() : path.getFolder();
}

String fullText(const FPath& path)
{
    String text;
    path.getFullPath(text);
    return text;
}

// The host of a "vfs" text: the container's path, which runs from just after the first
// "\\" (or, for a container inside another container, from the start) to the last "\\".
bool vfsHost(TextView text, String& host)
{
    size_t first = text.find(kDoubleSeparator);
    if (first == TextView::npos)
        return false;
    size_t from = first + kDoubleSeparator.size();
    // A container on a network share starts with its own double backslash; skipping it keeps that
    // pair from being taken for the end of the container's path.
    if (text.substr(from, kDoubleSeparator.size()) == kDoubleSeparator)
        from += kDoubleSeparator.size();
    size_t second = text.find(kDoubleSeparator, from);
    if (second == TextView::npos)
        return false;
    size_t last = text.rfind(kDoubleSeparator);
    // With one container, vfs:\\C:\a.dat\\x.wav gives C:\a.dat. With a nested one,
    // vfs:\\C:\a.dat\\b.dat\\x.wav has a later last separator, so the host starts at 0 and is
    // vfs:\\C:\a.dat\\b.dat, itself a path that can be taken apart again.
    size_t start = second == last ? first + kDoubleSeparator.size() : 0;
    if (last <= start)
        return false;
    host.assign(text.data() + start, static_cast<int32>(last - start));
    return true;
}

} // namespace

FStream* FFileSystem::createStream(FPath*, int32, int32*)
{
    return nullptr;
}

FStream* FFileSystem::openStream(FPath*, int32, int32*)
{
    return nullptr;
}

bool FFileSystem::closeStream(FStream*)
{
    return false;
}

bool FFileSystem::deleteFile(FPath*)
{
    return false;
}

bool FFileSystem::exists(FPath*)
{
    return false;
}

bool FFileSystem::rename(FPath*, const char16*)
{
    return false;
}

bool FFileSystem::move(FPath*, FPath*, bool)
{
    return false;
}

// Source and target are the same file system here, and the clear overwrite argument makes an
// existing destination fail the copy.
FPath* FFileSystem::copy(FPath* source, FPath* destination, UProgressContext* progress, int32* error)
{
    return copyTo(source, *this, destination, progress, false, error);
}

bool FFileSystem::createFolder(FPath*)
{
    return false;
}

bool FFileSystem::setCurrentFolder(FPath*)
{
    return false;
}

bool FFileSystem::getVolumeName(FPath*, String&)
{
    return false;
}

bool FFileSystem::removeFolder(FPath*, bool)
{
    return false;
}

bool FFileSystem::getFileTime(FPath*, CmTime&, CmTime&)
{
    return true;
}

int64 FFileSystem::getStreamSize(FStream*)
{
    return 0;
}

int64 FFileSystem::getFileSize(FPath*)
{
    return 0;
}

bool FFileSystem::isVirtual(FPath*)
{
    return false;
}

bool FFileSystem::makeValidFileName(String&, char16, bool)
{
    return true;
}

FFileIterator* FFileSystem::newIterator(FPath*, int32)
{
    return nullptr;
}

int32 FFileSystem::countFiles(FPath* folder, bool countFolders, bool recursive, int64* totalSize)
{
    // The new iterator arrives with one reference, which the smart pointer takes over and drops on
    // return.
    OPtr<FFileIterator> iterator = adoptRef(newIterator(folder, 1));
    if (!iterator)
        return 0;
    iterator->rewind();
    int32 count = 0;
    while (FPath* entry = iterator->next()) {
        if (!entry->isFolder()) {
            ++count;
            if (totalSize)
                *totalSize += getFileSize(entry);
            continue;
        }
        if (countFolders)
            ++count;
        // The recursive call lists with an iterator of its own, so entry, which belongs to this
        // level's iterator, stays valid meanwhile. The same totalSize is passed down and only ever
        // added to. Two files beside a subfolder of three count as 5, or as 6 with countFolders.
        if (recursive)
            count += countFiles(entry, countFolders, recursive, totalSize);
    }
    return count;
}

FPath* FFileSystem::copyTo(FPath* source, FFileSystem& target, FPath* destination,
    UProgressContext* progress, bool overwrite, int32* error, int32 createMode)
{
    if (!exists(source))
        return nullptr;
    if (!overwrite && target.exists(destination))
        return nullptr;
    // Progress needs a positive total for its range; an empty source, or one whose size is not
    // known, is copied without any reporting.
    int64 total = progress ? getFileSize(source) : 0;
    if (total <= 0)
        progress = nullptr;

    // The source is opened before the destination is created, so a source that cannot be opened
    // leaves the target untouched.
    FStream* from = openStream(source, kRead | kShareRead, error);
    if (!from)
        return nullptr;
    FStream* to = target.createStream(destination, createMode, error);
    if (!to) {
        closeStream(from);
        return nullptr;
    }
    bool complete = copyStreams(*from, *to, progress, total, source);
    // Both streams are closed before a partial destination is deleted, since a platform may refuse
    // to delete a file that is still open.
    closeStream(from);
    target.closeStream(to);
    if (!complete) {
        target.deleteFile(destination);
        return nullptr;
    }
    // The caller gets a reference of its own to the very path object it passed in.
    destination->addRef();
    return destination;
}

// Moves the whole of from into to in blocks. False when a read failed, a block was not
// taken whole, or the progress context reported a cancel.
bool FFileSystem::copyStreams(FStream& from, FStream& to, UProgressContext* progress, int64 total, const FPath* source)
{
    bool cancelled = false;
    int64 divisor = 1;
    if (progress) {
        divisor = progress->getScale();
        // Positions are 32-bit, so a larger total is scaled down unless the context brings its own
        // scale. For 5368709120 bytes the divisor is 5368709120 / 2147483647 + 1 = 3 and the
        // maximum becomes 1789569706. Maximum and position must use the same divisor.
        if (total > kLargestProgress && divisor == 1)
            divisor = total / kLargestProgress + 1;
        // A context without a cancel flag borrows a local one for the length of this copy; a flag
        // that is already set stays in place.
        if (!progress->getCancelFlag())
            progress->setCancelFlag(&cancelled);
        progress->begin();
        progress->setMinimum(0);
        progress->setMaximum(static_cast<int32>(total / divisor));
        progress->setPosition(0);
        String info(copyingFileText.get());
        if (source)
            info.append(source->getName());
        progress->setText(info.wideText());
    }

    auto buffer = std::make_unique<uint8[]>(kCopyBlockSize);
    int64 copied = 0;
    bool complete = true;
    for (;;) {
        // A negative count is a read error and 0 is the end of the source. The final 0 still
        // passes through the write and the cancel check, so a cancel reported after the last data
        // block also fails the copy.
        int64 count = from.readRaw(buffer.get(), kCopyBlockSize);
        if (count < 0) {
            complete = false;
            break;
        }
        if (to.writeRaw(buffer.get(), count) != count) {
            complete = false;
            break;
        }
        copied += count;
        if (progress) {
            progress->setPosition(static_cast<int32>(copied / divisor));
            if (progress->isCanceled()) {
                complete = false;
                break;
            }
        }
        if (count == 0)
            break;
    }

    if (progress) {
        progress->end();
        // The borrowed flag lives on this stack frame, so the context must not keep its address
        // after the return. The comparison leaves a caller's flag alone.
        if (progress->getCancelFlag() == &cancelled)
            progress->setCancelFlag(nullptr);
    }
    return complete;
}

FPath* FFileSystem::toPath(FPath* path)
{
    if (!path)
        return nullptr;
    if (!path->isTypeOf("FUrl", true)) {
        path->addRef();
        return path;
    }
    String text = fullText(*path);
    // Decoding comes before the replacement, so a slash written as %2F becomes a backslash too.
    FUrl::percentDecode(text);
    text.replaceChars(u"/", u'\\');
    return new FPath(text.wideText(), u"", FPath::kFile);
}

int32 FFileSystem::findSchemeEnd(const ConstString& text)
{
    TextView view = viewOf(text);
    // Index 12 is the last place where the separator may start, which caps the scheme at 12
    // characters. For archive:\\Mixes the answer is 7; for C:\a the lone backslash at index 2 ends
    // the search with -1.
    size_t limit = std::min(view.size(), size_t(kLongestScheme) + 1);
    for (size_t i = 0; i < limit; ++i) {
        if (view[i] == u'\\')
            return -1;
        if (i > 0 && view.substr(i, kSchemeSeparator.size()) == kSchemeSeparator)
            return static_cast<int32>(i);
    }
    return -1;
}

bool FFileSystem::getScheme(const FPath* path, String& scheme)
{
    if (!path)
        return false;
    const FString& text = schemeText(*path);
    int32 end = findSchemeEnd(text);
    if (end <= 0)
        return false;
    scheme.assign(text, end);
    return true;
}

bool FFileSystem::getHost(const FPath* path, String& host)
{
    if (!path)
        return false;
    String scheme;
    if (getScheme(path, scheme) && scheme.compare(ConstString("vfs")) == 0)
        return vfsHost(viewOf(schemeText(*path)), host);
    return getHostFromText(schemeText(*path), host);
}

bool FFileSystem::getHostFromText(const ConstString& text, String& host)
{
    int32 end = findSchemeEnd(text);
    if (end < 0)
        return false;
    TextView rest = viewOf(text).substr(static_cast<size_t>(end) + kSchemeSeparator.size());
    // Without a further backslash the whole rest is the host. From archive:\\Mixes\a\b.wav this
    // takes Mixes and stores MIXES.
    rest = rest.substr(0, rest.find(u'\\'));
    if (rest.empty())
        return false;
    host.assign(rest.data(), static_cast<int32>(rest.size()));
    host.toUpper();
    return true;
}

bool FFileSystem::getVirtualVolumeName(const FPath* path, String& name)
{
    String scheme;
    String host;
    // A host is required even for the file scheme, which then leaves it out of the name:
    // file:\\C:\a.wav gives file:\\, so the drive stays part of the inner path.
    if (!getScheme(path, scheme) || !getHost(path, host))
        return false;
    name.assign(scheme);
    name.append(kSchemeSeparator.data(), static_cast<int32>(kSchemeSeparator.size()));
    if (scheme.compare(ConstString("file")) != 0)
        name.append(host);
    return true;
}

FPath* FFileSystem::getInnerPath(const FPath* path)
{
    if (!path)
        return nullptr;
    String text = fullText(*path);
    uint16 kind = path->isFolder() ? FPath::kFolder : FPath::kFile;
    String scheme;
    if (getScheme(path, scheme) && scheme.compare(ConstString("vfs")) == 0)
        return new FPath(text.wideText(), kind);
    String volume;
    // The volume name carries an upper-cased host while the text keeps its own case, so the prefix
    // test has to ignore case. For archive:\\Mixes\a\b.wav the volume is 15 characters long and
    // the inner path is \a\b.wav.
    if (!getVirtualVolumeName(path, volume) || !text.startsWith(volume, ConstString::kIgnoreCase))
        return nullptr;
    // A bare volume gets a backslash first, so that the cut below yields the root and not an empty
    // path.
    if (text.length() == volume.length())
        text.append(u'\\');
    String inner;
    text.extract(inner, static_cast<uint32>(volume.length()));
    return new FPath(inner.wideText(), kind);
}

bool FFileSystem::hasVirtualScheme(const FPath* path)
{
    return path && hasVirtualSchemeText(fullText(*path));
}

// Only the text up to the colon is tested; neither the separator after it nor a host is required.
bool FFileSystem::hasVirtualSchemeText(const ConstString& text)
{
    static constexpr TextView prefixes[] = { u"plxsound:", u"tonevault:", u"qrf:", u"vfs:", u"archive:" };
    TextView view = viewOf(text);
    for (TextView prefix : prefixes) {
        if (view.starts_with(prefix))
            return true;
    }
    return false;
}

bool FFileSystem::isVolumeRoot(const FPath* path)
{
    return path && isVolumeRootText(fullText(*path));
}

bool FFileSystem::isVolumeRootText(const ConstString& text)
{
    String host;
    if (!getHostFromText(text, host))
        return false;
    TextView view = viewOf(text);
    // A host was found, so the scheme end cannot be -1 here. For archive:\\Mixes this is 7 + 3 + 5
    // = 15: a length of 15 passes, 16 passes with a closing backslash, and archive:\\Mixes\a at 17
    // does not.
    size_t hostEnd = static_cast<size_t>(findSchemeEnd(text)) + kSchemeSeparator.size() + static_cast<size_t>(host.length());
    return view.size() == hostEnd || (view.size() == hostEnd + 1 && view.back() == u'\\');
}

// A null path and a path without an extension are accepted as well; the extension is looked at
// last.
bool FFileSystem::acceptsPath(const FPath* path)
{
    if (!path || fullText(*path).startsWith(ConstString("vfs:")))
        return true;
    String extension;
    if (!path->getExtension(extension))
        return true;
    return extension.compare(ConstString("aaf")) != 0 && extension.compare(ConstString("mxf")) != 0;
}

void FFileSystem::formatSize(double bytes, String& out)
{
    static TranslatableText units[] = { { u"Bytes" }, { u"KB" }, { u"MB" }, { u"GB" }, { u"TB" } };
    if (bytes < 1024) {
        out.printf(u"%d %s", static_cast<int32>(bytes), units[0].get());
        return;
    }
    int32 unit = 0;
    // Stopping at unit 4 keeps larger values in TB. 1536 bytes leave the loop after one division
    // as 1.50 KB.
    while (bytes >= 1024 && unit < 4) {
        bytes /= 1024;
        ++unit;
    }
    out.printf(u"%.2f %s", bytes, units[unit].get());
}

} // namespace Quillmark

/*
 * Converts between transfer formats and MIME types in both directions. On the way out,
 * offeredTypes() asks a data object which formats it has and exportType() fetches one block and
 * recodes it. On the way in, setType() stores received bytes by type, and blockOf() builds a
 * transfer block from them whenever getData() or queryGetData() asks. The helpers deal with
 * terminating zeros, code pages and the change between "file" URLs and native paths.
 */
#include "ui/views/dragdrop/ole/MimeDataObject.h"

#include "base/core/string/String.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/urls/FUrl.h"
#include "ui/views/dragdrop/ole/DropFileList.h"
#include "ui/views/dragdrop/ole/PackedDib.h"

#include <algorithm>
#include <cstring>

namespace Quillmark {

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kLocalHost = "localhost";

// The bytes of a block up to its first zero unit of width unit.
std::vector<uint8> untilZero(const std::vector<uint8>& block, uint32 unit)
{
    // Looks at whole units, so with unit 2 the bytes 41 00 00 00 give 41 00: the zero inside the
    // first unit does not end the text. An incomplete unit at the end is dropped, and a block
    // without a zero is taken whole.
    size_t end = 0;
    while (end + unit <= block.size() && std::any_of(block.begin() + end, block.begin() + end + unit, [](uint8 b) { return b != 0; }))
        end += unit;
    return std::vector<uint8>(block.begin(), block.begin() + end);
}

// The text in the code page; empty when it does not convert.
std::vector<uint8> narrowBytes(String& text, uint32 codePage)
{
    // Converts the caller's String in place, so text is narrow afterwards and length() counts the
    // bytes to copy.
    if (!text.toMultiByte(codePage))
        return {};
    const auto* bytes = reinterpret_cast<const uint8*>(text.narrowText());
    return std::vector<uint8>(bytes, bytes + text.length());
}

// The bytes with a zero unit of width unit after them.
std::vector<uint8> terminated(std::vector<uint8> bytes, uint32 unit)
{
    bytes.insert(bytes.end(), unit, 0);
    return bytes;
}

// The bytes as UTF-16 text from the code page, else from the ANSI code page, else empty.
String textOf(const std::vector<uint8>& bytes, uint32 codePage)
{
    String text(reinterpret_cast<const char8*>(bytes.data()), int32(bytes.size()), false);
    if (!text.toWideString(codePage) && !text.toWideString(kCodePageAnsi))
        text.assign(u"");
    return text;
}

// The UTF-16 text with its zero.
std::vector<uint8> wideBlock(const String& text)
{
    const auto* bytes = reinterpret_cast<const uint8*>(text.wideText());
    return terminated(std::vector<uint8>(bytes, bytes + 2 * size_t(text.length())), 2);
}

// A "file" URL of this machine as the native path it names; empty for any other line.
std::u16string pathOfUri(std::string line)
{
    // The comparison is case-sensitive and also holds for lines shorter than the scheme, which
    // simply differ.
    if (line.compare(0, kFileScheme.size(), kFileScheme) != 0)
        return {};
    line.erase(0, kFileScheme.size());
    if (line.compare(0, kLocalHost.size(), kLocalHost) == 0)
        line.erase(0, kLocalHost.size());
    if (line.empty() || line[0] != '/')
        return {};
    String path = textOf(std::vector<uint8>(line.begin(), line.end()), kCodePageUtf8);
    FUrl::percentDecode(path);
    if (!path.toWideString())
        return {};
    return path.wideText();
}

// Splits the list at line feeds and drops a carriage return before them. Comment lines, blank
// lines and foreign URLs yield an empty path and are skipped.
std::vector<uint8> fileListOfUris(const std::vector<uint8>& list)
{
    std::vector<std::u16string> paths;
    std::string line;
    auto take = [&paths, &line] {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::u16string path = pathOfUri(line);
        if (!path.empty())
            paths.push_back(std::move(path));
        line.clear();
    };
    for (uint8 byte : list) {
        if (byte == '\n')
            take();
        else
            line.push_back(char(byte));
    }
    // Takes the last line when no line feed follows it; after a final line feed the line is empty
    // and adds nothing.
    take();
    // An empty result, rather than a block with an empty list, lets blockOf() refuse the format.
    return paths.empty() ? std::vector<uint8>() : DropFileList::build(paths);
}

std::vector<uint8> urisOfFileList(const std::vector<uint8>& block)
{
    std::string list;
    for (const std::u16string& text : DropFileList::read(block.data(), uint32(block.size()))) {
        FNPath path;
        path.setPath(String(text.c_str()), FPath::kFile);
        std::string native;
        // A path with no native form is skipped, so the list can be shorter than the block's or
        // even empty.
        if (!path.getNativePath(native))
            continue;
        String uri = textOf(std::vector<uint8>(native.begin(), native.end()), kCodePageUtf8);
        FUrl::percentEncode(uri);
        std::vector<uint8> bytes = narrowBytes(uri, kCodePageUtf8);
        list.append(kFileScheme).append(bytes.begin(), bytes.end()).append("\r\n");
    }
    return std::vector<uint8>(list.begin(), list.end());
}

// The received block of format in object, or empty.
std::vector<uint8> blockIn(IDataObject& object, uint16 format)
{
    Ole::StorageMedium medium;
    // Failure and an empty block look the same to the caller. The medium is released on both ways
    // out, and the bytes are copied first because the medium owns them.
    if (object.getData(Ole::formatOf(format), medium) != kResultOk || !medium.global) {
        Ole::releaseStorageMedium(medium);
        return {};
    }
    std::vector<uint8> block(medium.global->lock(), medium.global->lock() + medium.global->size());
    Ole::releaseStorageMedium(medium);
    return block;
}

bool offers(IDataObject& object, uint16 format)
{
    return object.queryGetData(Ole::formatOf(format)) == kResultOk;
}

} // namespace

std::vector<std::string> MimeDataObject::offeredTypes(IDataObject& object)
{
    std::vector<std::string> types;
    // One text format is enough for both text types, and the UTF-8 type comes first.
    if (offers(object, Ole::kFormatUnicodeText) || offers(object, Ole::kFormatText))
        types.insert(types.end(), { kUtf8Text, kPlainText });
    if (offers(object, Ole::kFormatDropFiles))
        types.push_back(kUriList);
    if (offers(object, Ole::richTextFormat()))
        types.push_back(kRichText);
    if (offers(object, Ole::kFormatDib))
        types.push_back(kBitmap);
    return types;
}

bool MimeDataObject::exportType(IDataObject& object, const std::string& type, std::vector<uint8>& bytes)
{
    std::vector<std::string> offered = offeredTypes(object);
    // This check is also what lets the last branch below assume the bitmap type, since no other
    // offered type remains. A true result can still come with empty bytes when a conversion fails.
    if (std::find(offered.begin(), offered.end(), type) == offered.end())
        return false;
    if (type == kUtf8Text) {
        std::vector<uint8> block = untilZero(blockIn(object, Ole::kFormatUnicodeText), 2);
        // The extra unit stays 0 and terminates the text, because untilZero() has cut off the
        // block's own zero.
        std::vector<char16> units(block.size() / 2 + 1, 0);
        std::memcpy(units.data(), block.data(), block.size());
        String text(units.data());
        bytes = narrowBytes(text, kCodePageUtf8);
    } else if (type == kPlainText) {
        bytes = untilZero(blockIn(object, Ole::kFormatText), 1);
    } else if (type == kRichText) {
        bytes = untilZero(blockIn(object, Ole::richTextFormat()), 1);
    } else if (type == kUriList) {
        bytes = urisOfFileList(blockIn(object, Ole::kFormatDropFiles));
    } else {
        std::vector<uint8> dib = blockIn(object, Ole::kFormatDib);
        bytes = PackedDib::toFile(dib.data(), uint32(dib.size()));
    }
    return true;
}

tresult MimeDataObject::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IDataObject>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

const std::vector<uint8>* MimeDataObject::find(const char8* type) const
{
    // The pointer leads into the map's entry, so it holds only until setType() replaces that
    // type's bytes.
    auto entry = m_types.find(type);
    return entry == m_types.end() ? nullptr : &entry->second;
}

bool MimeDataObject::blockOf(uint16 format, std::vector<uint8>& block) const
{
    const std::vector<uint8>* utf8 = find(kUtf8Text);
    const std::vector<uint8>* plain = find(kPlainText);
    if (format == Ole::kFormatText || format == Ole::kFormatUnicodeText) {
        if (!utf8 && !plain)
            return false;
        // UTF-8 wins over plain text when both were received, as it loses no characters. Either
        // text format can be made from either type: "Hi" becomes 3 bytes as kFormatText and 6 as
        // kFormatUnicodeText, with the zeros.
        String text = utf8 ? textOf(untilZero(*utf8, 1), kCodePageUtf8) : textOf(untilZero(*plain, 1), kCodePageAnsi);
        block = format == Ole::kFormatText ? terminated(narrowBytes(text, kCodePageAnsi), 1) : wideBlock(text);
        return true;
    }
    if (format == Ole::richTextFormat()) {
        const std::vector<uint8>* rich = find(kRichText);
        block = rich ? terminated(untilZero(*rich, 1), 1) : std::vector<uint8>();
        // Rich text counts as present even when empty, unlike the file list and bitmap below,
        // which are refused if their conversion yields nothing.
        return rich != nullptr;
    }
    if (format == Ole::kFormatDropFiles) {
        const std::vector<uint8>* list = find(kUriList);
        block = list ? fileListOfUris(*list) : std::vector<uint8>();
        return !block.empty();
    }
    if (format == Ole::kFormatDib) {
        const std::vector<uint8>* file = find(kBitmap);
        block = file ? PackedDib::fromFile(file->data(), uint32(file->size())) : std::vector<uint8>();
        return !block.empty();
    }
    return false;
}

tresult MimeDataObject::getData(const Ole::FormatEtc& format, Ole::StorageMedium& medium)
{
    // Clears the medium before anything can fail, which the interface promises on an error. The
    // caller must therefore pass an initialised medium, since its old content is released.
    Ole::releaseStorageMedium(medium);
    std::vector<uint8> block;
    if (!blockOf(format.format, block))
        return kResultUnexpected;
    medium.global = std::make_unique<Ole::GlobalMemory>(block.data(), uint32(block.size()));
    medium.storage = Ole::kStorageGlobal;
    return kResultOk;
}

tresult MimeDataObject::queryGetData(const Ole::FormatEtc& format)
{
    std::vector<uint8> block;
    // Does the full conversion and discards the block, so the answer agrees with getData(), at the
    // cost of converting a large bitmap just to ask.
    return blockOf(format.format, block) ? kResultOk : Ole::kFormatRefused;
}

} // namespace Quillmark

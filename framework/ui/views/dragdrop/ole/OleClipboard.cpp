/*
 * Connects the framework's data objects with the X selection through one process-wide state.
 * setClipboard() claims the selection for an object and leaves a callback that converts its data
 * when a type is requested. getClipboard() returns that object while it is still current, else a
 * MimeDataObject filled from the other program's selection and cached until the owner changes.
 * Without a display the clipboard still works inside the process. closeDisplay() ends the use of
 * the display for good.
 */
#include "ui/views/dragdrop/ole/OleClipboard.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/streams/FMemoryStream.h"
#include "platform/system/Assert.h"
#include "platform/x11/XClipboard.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/dragdrop/ole/IDataObject.h"
#include "ui/views/dragdrop/ole/MimeDataObject.h"
#include "ui/views/dragdrop/ole/OleTypes.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Quillmark {

namespace {

// The highest character of Latin-1, and what stands for one beyond it.
constexpr char16 kLatin1Last = 0xFF;
constexpr uint8 kUnmappable = '?';

struct ClipboardState {
    // This module's data object while it is on the clipboard.
    IPtr<IDataObject> own;
    // The display's selection, made on first use; tried tells whether it was.
    std::unique_ptr<platform::XClipboard> display;
    bool tried = false;
    // Another program's copy as read, and the owner changes counted when it was read.
    OPtr<MimeDataObject> foreign;
    uint64 foreignChanges = 0;
};

ClipboardState& state()
{
    // Built on the first call and shared by every function here, including the lost handler.
    static ClipboardState clipboard;
    return clipboard;
}

platform::XClipboard* display()
{
    ClipboardState& clipboard = state();
    if (!clipboard.tried) {
        // Set before the attempt, so a failed connection is not tried again and later calls return
        // null.
        clipboard.tried = true;
        if (platform::XConnection* connection = platform::XConnection::shared())
            clipboard.display = platform::XClipboard::create(*connection);
        // When the selection is lost, the module's object is no longer the clipboard's content;
        // dropping it makes getClipboard() turn to the new owner.
        if (clipboard.display)
            clipboard.display->setLostHandler([] { state().own = nullptr; });
    }
    return clipboard.display.get();
}

std::vector<uint8> utf8OfLatin1(const std::vector<uint8>& latin1)
{
    // Latin-1 bytes equal their code points, so widening each byte is the whole decoding: E9
    // becomes U+00E9, and then C3 A9 in UTF-8.
    std::u16string units(latin1.begin(), latin1.end());
    String text(units.c_str());
    if (!text.toMultiByte(kCodePageUtf8))
        return {};
    const auto* bytes = reinterpret_cast<const uint8*>(text.narrowText());
    return std::vector<uint8>(bytes, bytes + text.length());
}

std::vector<uint8> latin1OfUtf8(const std::vector<uint8>& utf8)
{
    String text(reinterpret_cast<const char8*>(utf8.data()), int32(utf8.size()), false);
    std::vector<uint8> latin1;
    if (!text.toWideString(kCodePageUtf8))
        return latin1;
    for (int32 index = 0; index < text.length(); ++index) {
        char16 unit = text.wideText()[index];
        // Works by UTF-16 unit: U+00E9 becomes the byte E9, U+20AC a question mark, and a
        // character stored as a surrogate pair two question marks.
        latin1.push_back(unit <= kLatin1Last ? uint8(unit) : kUnmappable);
    }
    return latin1;
}

// The bitmap of an image file (any format the drawing back end reads) as a .bmp file.
std::vector<uint8> bmpFileOf(const std::vector<uint8>& image)
{
    // The stream takes a writable pointer into this copy. Declared first, the copy is destroyed
    // last and outlives the stream and bitmap that use it.
    std::vector<uint8> copy(image);
    OPtr<FMemoryStream> input = adoptRef(new FMemoryStream(copy.data(), int64(copy.size())));
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(input.get()));
    if (!bitmap->isValid())
        return {};
    OPtr<FMemoryStream> output = adoptRef(new FMemoryStream);
    // The file type set on the output stream names the format to save in.
    output->setFileType(FFileType(nullptr, nullptr, u"BMP", nullptr, nullptr, nullptr));
    if (!bitmap->saveToStream(*output))
        return {};
    return std::vector<uint8>(output->getData(), output->getData() + output->getStreamSize());
}

// The reverse of bmpFileOf(), with the same rule for the copy's lifetime; an invalid bitmap or a
// failed save gives an empty result.
std::vector<uint8> pngFileOfBmp(const std::vector<uint8>& bmp)
{
    std::vector<uint8> copy(bmp);
    OPtr<FMemoryStream> input = adoptRef(new FMemoryStream(copy.data(), int64(copy.size())));
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(input.get()));
    OPtr<FMemoryStream> output = adoptRef(new FMemoryStream);
    output->setFileType(FFileType(nullptr, nullptr, u"PNG", nullptr, nullptr, nullptr));
    if (!bitmap->isValid() || !bitmap->saveToStream(*output))
        return {};
    return std::vector<uint8>(output->getData(), output->getData() + output->getStreamSize());
}

// The types a data object of this module is offered in.
std::vector<std::string> exportedTypes(IDataObject& object)
{
    std::vector<std::string> types;
    // Text and a bitmap arrive as UTF-8, plain text and .bmp, and leave as the two UTF-8 names,
    // Latin-1, .bmp and PNG. Dropping plain text loses nothing, because offeredTypes() lists it
    // only together with UTF-8.
    for (const std::string& type : MimeDataObject::offeredTypes(object)) {
        if (type == MimeDataObject::kUtf8Text)
            types.insert(types.end(), { OleClipboard::kUtf8String, MimeDataObject::kUtf8Text, OleClipboard::kLatin1String });
        else if (type == MimeDataObject::kBitmap)
            types.insert(types.end(), { MimeDataObject::kBitmap, OleClipboard::kPng });
        else if (type != MimeDataObject::kPlainText)
            types.push_back(type);
    }
    return types;
}

// Serves the names that exportedTypes() adds by converting from the UTF-8 text or .bmp file; other
// types go to MimeDataObject unchanged.
bool exportType(IDataObject& object, const std::string& type, std::vector<uint8>& bytes)
{
    if (type == OleClipboard::kUtf8String)
        return MimeDataObject::exportType(object, MimeDataObject::kUtf8Text, bytes);
    if (type == OleClipboard::kLatin1String) {
        std::vector<uint8> utf8;
        bool exported = MimeDataObject::exportType(object, MimeDataObject::kUtf8Text, utf8);
        bytes = latin1OfUtf8(utf8);
        return exported;
    }
    if (type == OleClipboard::kPng) {
        std::vector<uint8> bmp;
        bool exported = MimeDataObject::exportType(object, MimeDataObject::kBitmap, bmp);
        bytes = exported ? pngFileOfBmp(bmp) : std::vector<uint8>();
        // A failed PNG conversion counts as not exported, so the requester is not handed an empty
        // image.
        return !bytes.empty();
    }
    return MimeDataObject::exportType(object, type, bytes);
}

bool isTextType(const std::string& type)
{
    return type == OleClipboard::kUtf8String || type == MimeDataObject::kUtf8Text || type == OleClipboard::kLatin1String
        || type == MimeDataObject::kPlainText;
}

// Another program's copy: the text of its best text type, its rich text and file list,
// and its bitmap from PNG, else from a .bmp file.
OPtr<MimeDataObject> readForeign(platform::XClipboard& clipboard)
{
    // Best first, as offered() keeps them.
    const std::vector<std::string> candidates { OleClipboard::kUtf8String, MimeDataObject::kUtf8Text,
        OleClipboard::kLatin1String, MimeDataObject::kPlainText, MimeDataObject::kRichText, MimeDataObject::kUriList,
        OleClipboard::kPng, MimeDataObject::kBitmap };
    OPtr<MimeDataObject> data = adoptRef(new MimeDataObject);
    bool hasText = false;
    bool hasBitmap = false;
    for (const std::string& type : clipboard.offered(candidates)) {
        bool text = isTextType(type);
        bool bitmap = type == OleClipboard::kPng || type == MimeDataObject::kBitmap;
        std::vector<uint8> bytes;
        // The read comes last in the condition, so a text or bitmap type that is no longer needed
        // is not transferred. A failed read leaves the flags alone, and the next best type gets
        // its turn.
        if ((text && hasText) || (bitmap && hasBitmap) || !clipboard.read(type, bytes))
            continue;
        // Text under either X name is stored as UTF-8 text and PNG as a .bmp file, the types from
        // which MimeDataObject builds its transfer formats.
        if (type == OleClipboard::kUtf8String)
            data->setType(MimeDataObject::kUtf8Text, std::move(bytes));
        else if (type == OleClipboard::kLatin1String)
            data->setType(MimeDataObject::kUtf8Text, utf8OfLatin1(bytes));
        else if (type == OleClipboard::kPng)
            data->setType(MimeDataObject::kBitmap, bmpFileOf(bytes));
        else
            data->setType(type, std::move(bytes));
        hasText = hasText || text;
        hasBitmap = hasBitmap || bitmap;
    }
    return data;
}

} // namespace

tresult OleClipboard::setClipboard(IDataObject* object)
{
    ClipboardState& clipboard = state();
    // Both old contents go first, so a refused claim below leaves neither the previous object nor
    // a stale copy behind.
    clipboard.foreign = nullptr;
    clipboard.own = nullptr;
    // Emptying never opens the display.
    if (!object) {
        // Reads the field instead of calling display(), which would connect on first use.
        if (clipboard.display)
            clipboard.display->release();
        return kResultOk;
    }
    platform::XClipboard* selection = display();
    IPtr<IDataObject> held(object);
    // The type list is fixed now, but the data is converted when the callback runs. Its captured
    // reference keeps the object alive for as long as the callback is kept.
    if (selection && !selection->own(exportedTypes(*object), [held](const std::string& type, std::vector<uint8>& bytes) {
            return exportType(*held, type, bytes);
        }))
        return kResultFalse;
    // Reached without a display too; the object then serves this process alone.
    clipboard.own = held;
    return kResultOk;
}

tresult OleClipboard::getClipboard(IDataObject** object)
{
    QM_ASSERT(object, "getClipboard needs a place for the data object");
    *object = nullptr;
    ClipboardState& clipboard = state();
    platform::XClipboard* selection = display();
    // Also serves a loss of the selection that the server has reported.
    uint64 changes = selection ? selection->ownerChanges() : 0;
    // Must be read after ownerChanges(), since a loss reported there clears own through the lost
    // handler.
    IDataObject* current = clipboard.own;
    if (!current && selection && selection->owner()) {
        // With a copy read at count 4, a count of 4 reuses it and 5 reads again. The count was
        // taken before the read, so a change during the read shows up as a difference at the next
        // call.
        if (!clipboard.foreign || changes != clipboard.foreignChanges) {
            clipboard.foreign = readForeign(*selection);
            clipboard.foreignChanges = changes;
        }
        current = clipboard.foreign;
    }
    if (!current)
        return kResultFalse;
    // The state keeps its own reference; this one belongs to the caller, who must release it.
    current->addRef();
    *object = current;
    return kResultOk;
}

bool OleClipboard::handOver()
{
    // Uses the display only if it is already open, and hands over only while this module's object
    // is the content.
    platform::XClipboard* selection = state().display.get();
    return selection && state().own && selection->handOver();
}

void OleClipboard::closeDisplay()
{
    ClipboardState& clipboard = state();
    clipboard.own = nullptr;
    clipboard.foreign = nullptr;
    clipboard.display.reset();
    // Keeps display() from connecting again, so later calls work within the process only.
    clipboard.tried = true;
}

} // namespace Quillmark

/*
 * Renders a framework data package into transfer formats at the moment one is requested. getData
 * picks a converter by format number, and each converter ends in answerBlock, which copies the
 * result into a block owned by the medium. queryGetData answers from the package's has-methods
 * without converting anything. Interface ids that the object does not answer itself go on to the
 * package, which is how QlmkClipboard gets its own data back.
 */
#include "ui/views/dragdrop/ole/QlmkDataObject.h"

#include "base/core/string/String.h"
#include "base/exchange/IDataPackage.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/files/FPath.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/dragdrop/ole/DropFileList.h"
#include "ui/views/dragdrop/ole/OleFormatEnumerator.h"
#include "ui/views/dragdrop/ole/PackedDib.h"
#include "platform/system/Assert.h"

namespace Quillmark {

namespace {

// Puts size bytes into a new global block of the medium.
tresult answerBlock(Ole::StorageMedium& medium, const void* bytes, uint32 size)
{
    medium.global = std::make_unique<Ole::GlobalMemory>(bytes, size);
    medium.storage = Ole::kStorageGlobal;
    return kResultOk;
}

// The text as 8-bit in the ANSI code page with its terminating zero.
tresult answerNarrow(Ole::StorageMedium& medium, String& text)
{
    if (!text.toMultiByte())
        return kResultUnexpected;
    // The length is read after the conversion, and the extra byte takes the terminating zero:
    // three narrow characters give a block of 4 bytes.
    return answerBlock(medium, text.narrowText(), uint32(text.length()) + 1);
}

} // namespace

QlmkDataObject::QlmkDataObject(IDataPackage* data)
    : m_data(data)
{
}

// The query adds a reference that is dropped again at once, so the result is borrowed and stays
// valid only while the caller keeps object alive. The cast from void is sound because
// queryInterface stores a plain QlmkDataObject pointer for kPrivateId.
QlmkDataObject* QlmkDataObject::fromDataObject(IDataObject* object)
{
    void* self = nullptr;
    if (!object || object->queryInterface(kPrivateId, &self) != kResultOk)
        return nullptr;
    auto* dataObject = static_cast<QlmkDataObject*>(self);
    dataObject->release();
    return dataObject;
}

void QlmkDataObject::setDragImage(UBitmap* bitmap, const Point* offset)
{
    m_dragBitmap = nullptr;
    if (bitmap) {
        // Scaling changes the pixels in place, so it has to work on a copy.
        m_dragBitmap = adoptRef(new UBitmap(*bitmap));
        m_dragBitmap->scaleAlpha(kDragImageAlpha);
    }
    m_imageOffset = offset ? *offset : Point();
}

CmObject* QlmkDataObject::clone() const
{
    auto* copy = new QlmkDataObject(m_data);
    copy->m_dragBitmap = m_dragBitmap;
    copy->m_imageOffset = m_imageOffset;
    return copy;
}

tresult QlmkDataObject::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IDataObject>(iid, this, obj))
        return kResultOk;
    // FUnknown is reachable through both base classes; always answering with the IDataObject face
    // gives callers one stable identity to compare.
    if (obj && iid == FUnknown::iid) {
        *obj = static_cast<IDataObject*>(this);
        addRef();
        return kResultOk;
    }
    if (obj && iid == kPrivateId) {
        *obj = this;
        addRef();
        return kResultOk;
    }
    // With a package present its answer is final, even a failure; CmObject is asked only when
    // there is no package.
    if (m_data)
        return m_data->queryInterface(iid, obj);
    return CmObject::queryInterface(iid, obj);
}

tresult QlmkDataObject::getData(const Ole::FormatEtc& format, Ole::StorageMedium& medium)
{
    if (!m_data)
        return kResultUnexpected;
    // The medium is emptied before any converter runs, so a failed request leaves it without a
    // block instead of with an old one. Of the request only the format number is looked at.
    Ole::releaseStorageMedium(medium);
    if (format.format == Ole::kFormatText || format.format == Ole::kFormatUnicodeText)
        return getText(format.format, medium);
    if (format.format == Ole::richTextFormat())
        return getRichText(medium);
    if (format.format == Ole::kFormatDropFiles && m_data->hasPaths())
        return getFiles(medium);
    if (format.format == Ole::kFormatDib)
        return getBitmap(medium);
    return kResultUnexpected;
}

tresult QlmkDataObject::getText(uint16 format, Ole::StorageMedium& medium)
{
    String text;
    if (!m_data->getText(text))
        return kResultUnexpected;
    if (format == Ole::kFormatText)
        return answerNarrow(medium, text);
    if (!text.toWideString())
        return kResultUnexpected;
    // Two bytes for each UTF-16 unit and two for the terminating zero: "abc" gives 2 * 3 + 2 = 8
    // bytes.
    return answerBlock(medium, text.wideText(), 2 * uint32(text.length()) + 2);
}

tresult QlmkDataObject::getRichText(Ole::StorageMedium& medium)
{
    String text;
    if (!m_data->getRichText(text))
        return kResultUnexpected;
    return answerNarrow(medium, text);
}

tresult QlmkDataObject::getFiles(Ole::StorageMedium& medium)
{
    std::vector<std::u16string> paths;
    for (int32 index = 0; index < m_data->countPaths(); ++index) {
        FPath* path = m_data->getPath(index);
        String text;
        // Entries without a usable path are skipped, so the block may list fewer files than
        // countPaths reports.
        if (!path || !path->getFullPath(text) || !text.toWideString())
            continue;
        paths.emplace_back(text.wideText());
    }
    std::vector<uint8> block = DropFileList::build(paths);
    return answerBlock(medium, block.data(), uint32(block.size()));
}

tresult QlmkDataObject::getBitmap(Ole::StorageMedium& medium)
{
    CmObject* object = m_data->getBitmap();
    if (!object || !object->isTypeOf("UBitmap", true))
        return kResultUnexpected;
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    // The stream is marked as BMP before saving because PackedDib::fromFile accepts only data that
    // starts with the letters BM, and returns the part after the 14-byte file header.
    stream->setFileType(FFileType(nullptr, nullptr, u"BMP", nullptr, nullptr, nullptr));
    if (!static_cast<UBitmap*>(object)->saveToStream(*stream))
        return kResultUnexpected;
    std::vector<uint8> dib = PackedDib::fromFile(stream->getData(), uint32(stream->getStreamSize()));
    if (dib.empty())
        return kResultUnexpected;
    return answerBlock(medium, dib.data(), uint32(dib.size()));
}

// A yes means only that the package has such data; getData can still fail when the conversion
// does.
tresult QlmkDataObject::queryGetData(const Ole::FormatEtc& format)
{
    if (!m_data)
        return Ole::kFormatRefused;
    bool has = false;
    if (format.format == Ole::kFormatText || format.format == Ole::kFormatUnicodeText)
        has = m_data->hasText();
    else if (format.format == Ole::richTextFormat())
        has = m_data->hasRichText();
    else if (format.format == Ole::kFormatDropFiles)
        has = m_data->hasPaths();
    else if (format.format == Ole::kFormatDib)
        has = m_data->hasBitmap();
    return has ? kResultOk : Ole::kFormatRefused;
}

tresult QlmkDataObject::enumFormatEtc(uint32, IEnumFormatEtc** enumerator)
{
    QM_ASSERT(enumerator, "enumFormatEtc needs a place for the enumerator");
    *enumerator = nullptr;
    // The enumerator pointer is already null here, so a caller never sees an old value after a
    // failure.
    if (!m_data)
        return Ole::kStorageUnknown;
    *enumerator = new OleFormatEnumerator(m_data);
    return kResultOk;
}

} // namespace Quillmark

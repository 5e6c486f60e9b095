/*
 * Presents a foreign data object as a data package by asking it for text, rich text, files or a
 * bitmap when they are wanted. The has-methods query which formats are offered, while the
 * get-methods fetch a storage medium, convert its bytes and release it on every path. Files and
 * the bitmap are kept after the first successful read; text is fetched anew each time. A
 * has-method can thus say yes where the later read still fails.
 */
#include "ui/views/dragdrop/ole/OleImportDataSource.h"

#include "base/core/string/String.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/dragdrop/ole/DropFileList.h"
#include "ui/views/dragdrop/ole/PackedDib.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Quillmark {

namespace {

// The units before the first zero unit, or all count of them.
template<typename Unit>
int32 unitsBeforeZero(const Unit* units, uint32 count)
{
    // Transfer blocks may be larger than their text or lack a terminator, so the search is bounded
    // by the count.
    return int32(std::find(units, units + count, Unit(0)) - units);
}

} // namespace

OleImportDataSource::OleImportDataSource(IDataObject* dataObject)
    : m_dataObject(dataObject)
{
    // The list owns its paths, so what getPath() returns is borrowed from it.
    m_files.setOwnership(CmContainer::kOwned);
}

tresult OleImportDataSource::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IDataPackage>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

CmObject* OleImportDataSource::clone() const
{
    // Shares the data object and the bitmap already read, and takes over the file list, so the
    // copy need not fetch them again.
    auto* copy = new OleImportDataSource(m_dataObject);
    copy->m_files.copyFrom(m_files);
    copy->m_bitmap = m_bitmap;
    return copy;
}

bool OleImportDataSource::offers(uint16 format)
{
    return m_dataObject && m_dataObject->queryGetData(Ole::formatOf(format)) == kResultOk;
}

bool OleImportDataSource::hasText()
{
    return offers(Ole::kFormatText) || offers(Ole::kFormatUnicodeText);
}

bool OleImportDataSource::getText(String& text)
{
    // UTF-16 is preferred, and the 8-bit text serves if that read fails.
    return readText(Ole::kFormatUnicodeText, text) || readText(Ole::kFormatText, text);
}

bool OleImportDataSource::hasRichText()
{
    return offers(Ole::richTextFormat());
}

bool OleImportDataSource::getRichText(String& text)
{
    return readText(Ole::richTextFormat(), text);
}

bool OleImportDataSource::readText(uint16 format, String& text)
{
    Ole::StorageMedium medium;
    if (!m_dataObject || m_dataObject->getData(Ole::formatOf(format), medium) != kResultOk || !medium.global) {
        Ole::releaseStorageMedium(medium);
        return false;
    }
    const uint8* bytes = medium.global->lock();
    uint32 size = medium.global->size();
    if (format == Ole::kFormatUnicodeText) {
        // Copied out, as the block need not be aligned for 16-bit units.
        std::vector<char16> units(size / 2 + 1);
        // An odd last byte is dropped: of 7 bytes, 6 are copied as 3 units. The extra unit in the
        // vector keeps it from being empty for a block of 0 or 1 bytes.
        std::memcpy(units.data(), bytes, size / 2 * 2);
        text.assign(units.data(), unitsBeforeZero(units.data(), size / 2), false);
    } else {
        const auto* units = reinterpret_cast<const char8*>(bytes);
        text.assign(units, unitsBeforeZero(units, size), false);
    }
    Ole::releaseStorageMedium(medium);
    return true;
}

bool OleImportDataSource::hasPaths()
{
    return !m_files.isEmpty() || offers(Ole::kFormatDropFiles);
}

int32 OleImportDataSource::countPaths()
{
    readFiles();
    return m_files.count();
}

FPath* OleImportDataSource::getPath(int32 index)
{
    readFiles();
    CmObject* item = m_files.at(index);
    return item && item->isTypeOf("FPath", true) ? static_cast<FPath*>(item) : nullptr;
}

void OleImportDataSource::readFiles()
{
    // An empty list counts as not read yet, so after a failed read or one without files the next
    // call asks the data object again.
    if (!m_dataObject || !m_files.isEmpty())
        return;
    Ole::StorageMedium medium;
    if (m_dataObject->getData(Ole::formatOf(Ole::kFormatDropFiles), medium) != kResultOk || !medium.global) {
        Ole::releaseStorageMedium(medium);
        return;
    }
    FNFileSystem& files = FNFileSystem::instance();
    for (const std::u16string& text : DropFileList::read(medium.global->lock(), medium.global->size())) {
        auto* path = new FNPath;
        path->setPath(String(text.c_str()), FPath::kFile);
        // The path has to be set as a file before the file system can be asked about it; it is set
        // again as a folder if one exists there.
        if (files.folderExists(path))
            path->setPath(String(text.c_str()), FPath::kFolder);
        files.resolveShellLink(*path);
        m_files.add(path);
    }
    Ole::releaseStorageMedium(medium);
}

bool OleImportDataSource::hasBitmap()
{
    return m_bitmap || offers(Ole::kFormatDib);
}

CmObject* OleImportDataSource::getBitmap()
{
    // The bitmap stays owned by this object, and the pointer returned carries no reference for the
    // caller.
    if (m_bitmap || !m_dataObject)
        return m_bitmap;
    Ole::StorageMedium medium;
    if (m_dataObject->getData(Ole::formatOf(Ole::kFormatDib), medium) != kResultOk || !medium.global) {
        Ole::releaseStorageMedium(medium);
        return nullptr;
    }
    std::vector<uint8> file = PackedDib::toFile(medium.global->lock(), medium.global->size());
    // The medium can go already here, as the file image is a vector of its own.
    Ole::releaseStorageMedium(medium);
    if (file.empty())
        return nullptr;
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream(file.data(), int64(file.size())));
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(stream.get()));
    // A bitmap without width was not decoded; it is not kept, so the result is null and a later
    // call tries again.
    if (bitmap->getWidth() > 0)
        m_bitmap = bitmap;
    return m_bitmap;
}

} // namespace Quillmark

#include "base/core/object/OPtr.h"
#include "platform/tests/support/ChildProcess.h"
#include "base/core/string/String.h"
#include "base/exchange/IDataPackageWriter.h"
#include "base/exchange/UDataPackage.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/text/CmString.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/interfaces/IBitmapAccessor.h"
#include "ui/views/dragdrop/ole/DropFileList.h"
#include "ui/views/dragdrop/ole/IEnumFormatEtc.h"
#include "ui/views/dragdrop/ole/MimeDataObject.h"
#include "ui/views/dragdrop/ole/OleImportDataSource.h"
#include "ui/views/dragdrop/ole/QlmkDataObject.h"
#include "ui/views/tests/ForeignDataObject.h"

#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Quillmark;
using Test::ForeignDataObject;

namespace {

constexpr int32 kWidth = 5;
constexpr int32 kHeight = 3;

std::vector<uint8> blockOf(IDataObject& object, uint16 format)
{
    Ole::StorageMedium medium;
    if (object.getData(Ole::formatOf(format), medium) != kResultOk) {
        EXPECT_FALSE(medium.global) << "a failed request leaves the medium cleared";
        return {};
    }
    std::vector<uint8> bytes(medium.global->lock(), medium.global->lock() + medium.global->size());
    Ole::releaseStorageMedium(medium);
    return bytes;
}

std::vector<uint8> wideBytes(const std::u16string& text)
{
    std::vector<uint8> bytes;
    for (char16 unit : text)
        bytes.insert(bytes.end(), { uint8(unit), uint8(unit >> 8) });
    return bytes;
}

OPtr<UBitmap> patternBitmap(uint8 alpha)
{
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(kWidth, kHeight), 0));
    OPtr<Graphics::IBitmapAccessor> access = adoptRef(bitmap->getImage()->lock(Graphics::kLockWrite));
    for (int32 y = 0; y < kHeight; ++y) {
        for (int32 x = 0; x < kWidth; ++x) {
            uint8* pixel = access->getRow(y) + 4 * x;
            pixel[0] = uint8(200 - x * y * 5);
            pixel[1] = uint8(y * 50);
            pixel[2] = uint8(x * 30);
            pixel[3] = alpha;
        }
    }
    return bitmap;
}

std::vector<uint8> pixelsOf(UBitmap& bitmap)
{
    OPtr<Graphics::IBitmapAccessor> access = adoptRef(bitmap.getImage()->lock(0));
    std::vector<uint8> pixels;
    for (int32 y = 0; y < bitmap.getHeight(); ++y)
        pixels.insert(pixels.end(), access->getRow(y), access->getRow(y) + 4 * bitmap.getWidth());
    return pixels;
}

// The pixels of an image file as PIL reads them, as RGBA hex; empty without PIL.
std::string peerPixels(const std::string& file)
{
    std::string command = "/usr/bin/python3 -c \"from PIL import Image; im = Image.open('" + file
        + "').convert('RGBA'); print(im.tobytes().hex())\" 2>/dev/null";
    return TestSupport::outputOf(command);
}

OPtr<IDataPackageWriter> newPackage()
{
    return OPtr<IDataPackageWriter>(UDataPackage::create(), Adopt);
}

} // namespace

TEST(DataObject, TextBlocksHoldTheTextAndItsZero)
{
    struct Case {
        const char8* text;
        std::vector<uint8> narrow;
        std::vector<uint8> wide;
    };
    // The text comes through another program's data object, which may hold an empty text.
    for (const Case& c : { Case { "", { 0 }, { 0, 0 } }, Case { "ab", { 'a', 'b', 0 }, { 'a', 0, 'b', 0, 0, 0 } } }) {
        OPtr<ForeignDataObject> foreign = adoptRef(new ForeignDataObject);
        foreign->blocks[Ole::kFormatUnicodeText] = c.wide;
        foreign->blocks[Ole::richTextFormat()] = c.narrow;
        OPtr<OleImportDataSource> package = adoptRef(new OleImportDataSource(foreign));
        OPtr<QlmkDataObject> object = adoptRef(new QlmkDataObject(package));
        EXPECT_EQ(blockOf(*object, Ole::kFormatText), c.narrow) << c.text;
        EXPECT_EQ(blockOf(*object, Ole::kFormatUnicodeText), c.wide) << c.text;
        EXPECT_EQ(blockOf(*object, Ole::richTextFormat()), c.narrow) << c.text;
    }
}

TEST(DataObject, FileBlockHoldsTheHeaderEachPathWithItsZeroAndAFinalZero)
{
    OPtr<IDataPackageWriter> package = newPackage();
    package->addPath(new FNPath(u"/tmp/a.txt", FPath::kFile));
    package->addPath(new FNPath(u"/tmp/b", FPath::kFile));
    OPtr<QlmkDataObject> object = adoptRef(new QlmkDataObject(package));
    std::vector<std::u16string> texts;
    for (int32 index = 0; index < 2; ++index) {
        String text;
        ASSERT_TRUE(package->getPath(index)->getFullPath(text));
        text.toWideString();
        texts.emplace_back(text.wideText());
    }
    std::vector<uint8> expected { 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0 };
    for (const std::u16string& text : texts) {
        std::vector<uint8> bytes = wideBytes(text);
        expected.insert(expected.end(), bytes.begin(), bytes.end());
        expected.insert(expected.end(), { 0, 0 });
    }
    expected.insert(expected.end(), { 0, 0 });
    EXPECT_EQ(blockOf(*object, Ole::kFormatDropFiles), expected);
}

TEST(DataObject, FormatsAreOfferedOnlyWhenTheDataHasThem)
{
    OPtr<IDataPackageWriter> package = newPackage();
    package->setText(String("x"));
    OPtr<QlmkDataObject> object = adoptRef(new QlmkDataObject(package));
    EXPECT_EQ(object->queryGetData(Ole::formatOf(Ole::kFormatText)), kResultOk);
    EXPECT_EQ(object->queryGetData(Ole::formatOf(Ole::kFormatUnicodeText)), kResultOk);
    for (uint16 format : { Ole::kFormatDropFiles, Ole::kFormatDib, Ole::richTextFormat(), uint16(2) }) {
        EXPECT_EQ(object->queryGetData(Ole::formatOf(format)), Ole::kFormatRefused) << format;
        EXPECT_TRUE(blockOf(*object, format).empty()) << format;
    }
    OPtr<QlmkDataObject> empty = adoptRef(new QlmkDataObject(nullptr));
    Ole::StorageMedium medium;
    EXPECT_EQ(empty->getData(Ole::formatOf(Ole::kFormatText), medium), kResultUnexpected);
    EXPECT_EQ(empty->queryGetData(Ole::formatOf(Ole::kFormatText)), Ole::kFormatRefused);
    IEnumFormatEtc* enumerator = nullptr;
    EXPECT_EQ(empty->enumFormatEtc(1, &enumerator), Ole::kStorageUnknown);
    EXPECT_EQ(enumerator, nullptr);
    EXPECT_EQ(Ole::richTextFormat(), Ole::registerClipboardFormat(Ole::kRichTextFormatName));
}

TEST(DataObject, EnumeratorListsTheFormatsInOrderAndStopsAtTheEnd)
{
    OPtr<IDataPackageWriter> package = newPackage();
    package->setText(String("x"));
    OPtr<UBitmap> bitmap = patternBitmap(255);
    bitmap->addRef();
    package->setBitmap(bitmap.get());
    OPtr<QlmkDataObject> object = adoptRef(new QlmkDataObject(package));
    IEnumFormatEtc* raw = nullptr;
    ASSERT_EQ(object->enumFormatEtc(1, &raw), kResultOk);
    IPtr<IEnumFormatEtc> enumerator(raw);
    raw->release();

    Ole::FormatEtc formats[5];
    uint32 fetched = 0;
    EXPECT_EQ(enumerator->next(1, formats, &fetched), kResultOk);
    EXPECT_EQ(fetched, 1u);
    IEnumFormatEtc* copy = nullptr;
    ASSERT_EQ(enumerator->clone(&copy), kResultOk);
    EXPECT_EQ(enumerator->next(5, formats + 1, &fetched), kResultFalse);
    EXPECT_EQ(fetched, 2u);
    std::vector<uint16> listed { formats[0].format, formats[1].format, formats[2].format };
    EXPECT_EQ(listed, (std::vector<uint16> { Ole::kFormatText, Ole::kFormatUnicodeText, Ole::kFormatDib }));
    EXPECT_EQ(formats[2].aspect, Ole::kAspectContent);
    EXPECT_EQ(formats[2].index, -1);
    EXPECT_EQ(formats[2].storage, Ole::kStorageGlobal);
    EXPECT_EQ(enumerator->next(1, formats, &fetched), kResultFalse);
    EXPECT_EQ(fetched, 0u);

    EXPECT_EQ(copy->next(2, formats, &fetched), kResultOk) << "the clone stays at the position it had";
    EXPECT_EQ(formats[0].format, Ole::kFormatUnicodeText);
    copy->release();
    EXPECT_EQ(enumerator->reset(), kResultOk);
    EXPECT_EQ(enumerator->skip(2), kResultOk);
    EXPECT_EQ(enumerator->skip(2), kResultFalse);
    EXPECT_EQ(enumerator->next(1, formats, nullptr), kResultFalse);
}

TEST(DataObject, ExportedBitmapOpensInPilWithEqualPixelsAndImportsBack)
{
    OPtr<UBitmap> bitmap = patternBitmap(255);
    OPtr<IDataPackageWriter> package = newPackage();
    package->setBitmap(bitmap.get());
    bitmap->addRef();
    OPtr<QlmkDataObject> object = adoptRef(new QlmkDataObject(package));
    std::vector<uint8> dib = blockOf(*object, Ole::kFormatDib);
    ASSERT_GT(dib.size(), 40u);
    EXPECT_EQ(dib.size(), 124u + 4u * kWidth * kHeight) << "a packed bitmap: the info header and the pixels";

    OPtr<OleImportDataSource> imported = adoptRef(new OleImportDataSource(object));
    ASSERT_TRUE(imported->hasBitmap());
    auto* back = static_cast<UBitmap*>(imported->getBitmap());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(pixelsOf(*back), pixelsOf(*bitmap));
    EXPECT_EQ(imported->getBitmap(), back) << "the bitmap is kept";

    TestSupport::TemporaryFolder folder("qm-data-object");
    std::vector<uint8> file;
    ASSERT_TRUE(MimeDataObject::exportType(*object, MimeDataObject::kBitmap, file));
    std::ofstream(folder.at("dib.bmp"), std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    std::string peer = peerPixels(folder.at("dib.bmp"));
    if (peer.empty())
        GTEST_SKIP() << "python3 with PIL is needed";
    std::string expected;
    char hex[3];
    std::vector<uint8> pixels = pixelsOf(*bitmap);
    for (size_t at = 0; at < pixels.size(); at += 4) {
        for (uint8 value : { pixels[at + 2], pixels[at + 1], pixels[at], pixels[at + 3] }) {
            std::snprintf(hex, sizeof hex, "%02x", value);
            expected += hex;
        }
    }
    EXPECT_EQ(peer, expected + "\n");
}

TEST(DataObject, FrameworkObjectsCopiedAndReadBackAreTheSameObjects)
{
    OPtr<IDataPackageWriter> package = newPackage();
    OPtr<CmString> item = adoptRef(new CmString(u"item"));
    package->addObject(item);
    OPtr<QlmkDataObject> object = adoptRef(new QlmkDataObject(package));
    IDataObject* face = object.get();
    IDataPackage* data = queryInterfaceOf<IDataPackage>(face);
    ASSERT_NE(data, nullptr) << "the framework's package id reaches the package";
    EXPECT_EQ(data->getObject(0), item.get());
    data->release();
    EXPECT_EQ(QlmkDataObject::fromDataObject(face), object.get());

    OPtr<ForeignDataObject> foreign = adoptRef(new ForeignDataObject);
    EXPECT_EQ(QlmkDataObject::fromDataObject(foreign), nullptr);
    EXPECT_EQ(queryInterfaceOf<IDataPackage>(static_cast<IDataObject*>(foreign.get())), nullptr);
}

TEST(DataObject, DragImageIsAFadedCopyAndTheSourceKeepsItsPixels)
{
    OPtr<UBitmap> source = patternBitmap(200);
    std::vector<uint8> before = pixelsOf(*source);
    OPtr<QlmkDataObject> object = adoptRef(new QlmkDataObject(newPackage()));
    Point offset(5, 7);
    object->setDragImage(source, &offset);
    object->setDragImage(source, &offset);
    EXPECT_EQ(pixelsOf(*source), before);
    ASSERT_NE(object->getDragImage(), nullptr);
    EXPECT_NE(object->getDragImage(), source.get());
    EXPECT_EQ(pixelsOf(*object->getDragImage())[3], 160) << "alpha 200 at 0.8, once";
    EXPECT_EQ(object->getImageOffset(), offset);

    OPtr<QlmkDataObject> copy = adoptRef(static_cast<QlmkDataObject*>(object->clone()));
    EXPECT_EQ(copy->getDragImage(), object->getDragImage());
    EXPECT_EQ(copy->getImageOffset(), offset);
    EXPECT_EQ(copy->getData(), object->getData());
    object->setDragImage(nullptr, nullptr);
    EXPECT_EQ(object->getDragImage(), nullptr);
    EXPECT_EQ(object->getImageOffset(), Point());
}

TEST(OleImport, TextIsReadWithinTheBlockAndWidePreferred)
{
    struct Case {
        std::vector<uint8> wide;
        std::vector<uint8> narrow;
        const char8* expected;
    };
    const Case cases[] = {
        { { 'w', 0, 'i', 0 }, { 'n', 0 }, "wi" },
        { {}, { 'a', 'b', 'c' }, "abc" },
        { {}, { 'a', 0, 'c' }, "a" },
        { { 'x', 0, 'y' }, {}, "x" },
    };
    for (const Case& c : cases) {
        OPtr<ForeignDataObject> foreign = adoptRef(new ForeignDataObject);
        if (!c.wide.empty())
            foreign->blocks[Ole::kFormatUnicodeText] = c.wide;
        if (!c.narrow.empty())
            foreign->blocks[Ole::kFormatText] = c.narrow;
        OPtr<OleImportDataSource> source = adoptRef(new OleImportDataSource(foreign));
        String text;
        EXPECT_TRUE(source->hasText());
        ASSERT_TRUE(source->getText(text));
        text.toMultiByte();
        EXPECT_STREQ(text.narrowText(), c.expected);
        EXPECT_FALSE(source->hasObjects());
        EXPECT_FALSE(source->hasRichText());
    }
    OPtr<OleImportDataSource> none = adoptRef(new OleImportDataSource(nullptr));
    String text;
    EXPECT_FALSE(none->hasText());
    EXPECT_FALSE(none->getText(text));
    EXPECT_FALSE(none->hasPaths());
    EXPECT_EQ(none->getBitmap(), nullptr);
}

TEST(OleImport, DroppedFilesKeepLongPathsFoldersAndLinkTargets)
{
    TestSupport::TemporaryFolder folder("qm-data-object");
    std::string longName = folder.at(std::string(200, 'n')) + "/" + std::string(210, 'f');
    std::filesystem::create_directories(std::filesystem::path(longName).parent_path());
    std::filesystem::create_directories(folder.at("folder"));
    std::ofstream(folder.at("target.txt")) << "x";
    std::filesystem::create_symlink(folder.at("target.txt"), folder.at("shortcut.lnk"));

    std::vector<std::u16string> paths;
    for (const std::string& path : { longName, folder.at("folder"), folder.at("shortcut.lnk") })
        paths.emplace_back(path.begin(), path.end());
    ASSERT_GT(paths[0].size(), 400u);
    OPtr<ForeignDataObject> foreign = adoptRef(new ForeignDataObject);
    foreign->blocks[Ole::kFormatDropFiles] = DropFileList::build(paths);
    OPtr<OleImportDataSource> source = adoptRef(new OleImportDataSource(foreign));
    EXPECT_TRUE(source->hasPaths());
    ASSERT_EQ(source->countPaths(), 3);

    std::vector<std::string> natives;
    for (int32 index = 0; index < 3; ++index) {
        std::string native;
        ASSERT_TRUE(static_cast<FNPath*>(source->getPath(index))->getNativePath(native));
        natives.push_back(native);
    }
    EXPECT_EQ(natives[0], longName);
    EXPECT_TRUE(source->getPath(1)->isFolder());
    EXPECT_TRUE(source->getPath(0)->isFile());
    EXPECT_EQ(natives[2], folder.at("target.txt"));
    EXPECT_EQ(source->getPath(3), nullptr);

    OPtr<OleImportDataSource> copy = adoptRef(static_cast<OleImportDataSource*>(source->clone()));
    foreign->blocks.clear();
    EXPECT_EQ(copy->countPaths(), 3) << "a clone has a copy of the files read";
    EXPECT_NE(copy->getPath(0), source->getPath(0));
}

TEST(OleImport, FileListsAreReadWithinTheBlock)
{
    std::vector<uint8> narrow { 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '/', 'a', 0, '/', 'b' };
    EXPECT_EQ(DropFileList::read(narrow.data(), uint32(narrow.size())), (std::vector<std::u16string> { u"/a", u"/b" }));
    std::vector<uint8> wide = DropFileList::build({ u"/x" });
    wide.resize(wide.size() - 4);
    EXPECT_EQ(DropFileList::read(wide.data(), uint32(wide.size())), (std::vector<std::u16string> { u"/x" }));
    std::vector<uint8> badOffset = DropFileList::build({ u"/x" });
    badOffset[0] = 200;
    EXPECT_TRUE(DropFileList::read(badOffset.data(), uint32(badOffset.size())).empty());
    EXPECT_TRUE(DropFileList::read(narrow.data(), 19).empty());
}

TEST(MimeTransfer, FormatsGoOutAsTheirMimeTypes)
{
    OPtr<IDataPackageWriter> package = newPackage();
    String text;
    text.assignUtf8("Gr\xC3\xBC\xC3\x9F"
                    "e");
    package->setText(text);
    package->addPath(new FNPath(u"/tmp/a b\u00E4.txt", FPath::kFile));
    package->addPath(new FNPath(u"/tmp/c", FPath::kFolder));
    OPtr<QlmkDataObject> object = adoptRef(new QlmkDataObject(package));
    EXPECT_EQ(MimeDataObject::offeredTypes(*object),
        (std::vector<std::string> { MimeDataObject::kUtf8Text, MimeDataObject::kPlainText, MimeDataObject::kUriList }));

    std::vector<uint8> bytes;
    ASSERT_TRUE(MimeDataObject::exportType(*object, MimeDataObject::kUtf8Text, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "Gr\xC3\xBC\xC3\x9F"
                                                       "e");
    ASSERT_TRUE(MimeDataObject::exportType(*object, MimeDataObject::kUriList, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "file:///tmp/a%20b%c3%a4.txt\r\nfile:///tmp/c\r\n");
    EXPECT_FALSE(MimeDataObject::exportType(*object, MimeDataObject::kBitmap, bytes));
    EXPECT_FALSE(MimeDataObject::exportType(*object, "application/x-other", bytes));
}

TEST(MimeTransfer, ReceivedTypesReadAsTheFormats)
{
    OPtr<MimeDataObject> received = adoptRef(new MimeDataObject);
    std::string uris = "# a comment\r\nfile:///tmp/a%20b%c3%a4.txt\r\nfile://localhost/tmp/c\r\nfile://elsewhere/tmp/d\r\nhttp://host/e\nfile:///tmp/f";
    received->setType(MimeDataObject::kUriList, std::vector<uint8>(uris.begin(), uris.end()));
    std::string utf8 = "Gr\xC3\xBC\xC3\x9F"
                       "e";
    received->setType(MimeDataObject::kUtf8Text, std::vector<uint8>(utf8.begin(), utf8.end()));
    received->setType(MimeDataObject::kPlainText, { 'x' });
    OPtr<OleImportDataSource> source = adoptRef(new OleImportDataSource(received));

    String text;
    ASSERT_TRUE(source->getText(text));
    EXPECT_TRUE(text.isWideString()) << "the UTF-8 text is preferred";
    EXPECT_EQ(std::u16string(text.wideText()), u"Gr\u00FC\u00DFe");
    ASSERT_EQ(source->countPaths(), 3) << "file URLs of this machine only";
    std::vector<std::string> natives;
    for (int32 index = 0; index < 3; ++index) {
        std::string native;
        static_cast<FNPath*>(source->getPath(index))->getNativePath(native);
        natives.push_back(native);
    }
    EXPECT_EQ(natives, (std::vector<std::string> { "/tmp/a b\xC3\xA4.txt", "/tmp/c", "/tmp/f" }));
    EXPECT_FALSE(source->hasRichText());
    EXPECT_FALSE(source->hasBitmap());

    OPtr<UBitmap> bitmap = patternBitmap(255);
    OPtr<IDataPackageWriter> package = newPackage();
    bitmap->addRef();
    package->setBitmap(bitmap.get());
    OPtr<QlmkDataObject> object = adoptRef(new QlmkDataObject(package));
    std::vector<uint8> file;
    ASSERT_TRUE(MimeDataObject::exportType(*object, MimeDataObject::kBitmap, file));
    received->setType(MimeDataObject::kBitmap, file);
    auto* back = static_cast<UBitmap*>(source->getBitmap());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(pixelsOf(*back), pixelsOf(*bitmap));
}

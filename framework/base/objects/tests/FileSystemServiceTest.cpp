/*
 * Tests the file system service through its interface, with real files in a temporary folder. The
 * fixture obtains the service from the class factory and turns relative names into path interfaces
 * that it keeps alive for the whole test. Results are checked both as return codes and through the
 * output arguments, as kResultFalse means a plain "no" while kInvalidArgument means the call made
 * no sense. File selection is answered by ScriptedSelection, which has to be installed before the
 * select calls can succeed.
 */
#include "FileSystemFixture.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/IString.h"
#include "base/objects/containers/CmContainer.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FileSystemService.h"
#include "base/objects/files/FileTypeRecord.h"
#include "base/objects/files/IFileSelection.h"
#include "base/objects/files/IPathList.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/text/CmString.h"
#include "base/objects/time/CmTime.h"

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace Quillmark;

namespace {

class FileSystemServiceTest : public FileSystemFixture {
protected:
    FileSystemServiceTest()
    {
        FUnknown* made = ClassFactory::instance()->createObject(IFileSystemService::iid);
        service = made ? queryInterfaceOf<IFileSystemService>(made) : nullptr;
    }
    ~FileSystemServiceTest() override
    {
        // The installed selection is static and, in these tests, points to a local of the test
        // body that is already gone here. Clearing it keeps later tests from calling into a dead
        // object.
        FileSystemService::setSelection(nullptr);
        if (service)
            service->release();
    }
    // A native path of the test folder as its interface, held by the test.
    IPathAccess* at(const std::string& relative, uint16 kind = FPath::kFile)
    {
        // The list holds the path, so the returned interface stays valid until the fixture ends.
        // Growing the vector moves the smart pointers, not the paths themselves.
        m_paths.push_back(adoptRef(new FNPath(path(relative, kind))));
        return &m_paths.back()->access();
    }

    IFileSystemService* service = nullptr;

private:
    std::vector<OPtr<FNPath>> m_paths;
};

TEST_F(FileSystemServiceTest, EveryIdGivesTheFileSystemsOneFace)
{
    ASSERT_TRUE(service);
    for (const FUID& id : { IFileSystemService::iidVersion2, IFileSystemService::iidVersion3 }) {
        FUnknown* made = ClassFactory::instance()->createObject(id);
        ASSERT_TRUE(made);
        IFileSystemService* other = queryInterfaceOf<IFileSystemService>(made);
        // The two other ids lead to the same object at the same address, not to separate services.
        EXPECT_EQ(other, service);
        // Each query returns a counted reference that has to be given back.
        other->release();
    }
    EXPECT_EQ(service, &FNFileSystem::instance().service());
}

TEST_F(FileSystemServiceTest, FilesAreMadeOpenedTestedAndRemoved)
{
    // Starting with true proves that the call writes the answer, even for a missing file.
    bool found = true;
    EXPECT_EQ(service->exists(at("missing.txt"), &found), kResultFalse);
    EXPECT_FALSE(found);

    IByteStream* stream = nullptr;
    // The parent folder does not exist yet, so creating the file has to create it as well.
    ASSERT_EQ(service->createFile(at("deep/made.txt"), FFileSystem::kWrite, &stream), kResultOk);
    ASSERT_TRUE(stream);
    EXPECT_EQ(service->closeFile(stream), kResultOk);
    EXPECT_EQ(service->exists(at("deep/made.txt"), &found), kResultOk);
    EXPECT_TRUE(found);

    // A read-only file with flags 0x13: the 0x10 bit (make writable) is dropped, so it does
    // not open for writing and keeps its permission.
    write("locked.txt", "x");
    ::chmod(native("locked.txt").c_str(), 0444);
    // The pointer still holds the closed stream, so it is cleared before a call that is expected
    // to leave it null.
    stream = nullptr;
    const tresult opened = service->openFile(at("locked.txt"), 0x13, &stream);
    // Root may write to a file regardless of its permission bits, so the refusal can be expected
    // just for other users. The permission check below holds for both.
    if (::geteuid() != 0) {
        EXPECT_EQ(opened, kResultFalse);
        EXPECT_EQ(stream, nullptr);
    } else if (stream) {
        service->closeFile(stream);
    }
    struct stat info { };
    ASSERT_EQ(::stat(native("locked.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
    int32 attributes = 0;
    EXPECT_EQ(service->getAttributes(at("locked.txt"), &attributes), kResultOk);
    EXPECT_EQ(attributes, IFileSystemService::kAttributeReadOnly);
    EXPECT_EQ(service->getAttributes(at("missing.txt"), &attributes), kResultFalse);

    makeFolder("folder/inner");
    write("folder/inner/file.txt", "x");
    EXPECT_EQ(service->folderExists(at("folder", FPath::kFolder)), kResultOk);
    // The folder is not empty, so removal has to go down through inner and its file.
    EXPECT_EQ(service->remove(at("folder", FPath::kFolder)), kResultOk);
    EXPECT_EQ(service->folderExists(at("folder", FPath::kFolder)), kResultFalse);
    // Both levels are missing beforehand and are made by one call.
    EXPECT_EQ(service->createFolder(at("made/below", FPath::kFolder)), kResultOk);
    EXPECT_EQ(service->folderExists(at("made/below", FPath::kFolder)), kResultOk);
}

TEST_F(FileSystemServiceTest, WrongArgumentsAreRefusedAndNamesRepaired)
{
    OPtr<CmTime> time = adoptRef(new CmTime);
    write("dated.txt", "x");
    // The selector 2 is refused, while 0 is accepted for the same file and time object.
    EXPECT_EQ(service->getFileTime(at("dated.txt"), 2, time->timeInterface()), kInvalidArgument);
    EXPECT_EQ(service->getFileTime(at("dated.txt"), 0, time->timeInterface()), kResultOk);
    EXPECT_GT(time->getSeconds(), 0u);
    OPtr<CmString> text = adoptRef(new CmString(u"not a path"));
    // A string object is passed where a time is expected, so the service has to ask the object for
    // its interface instead of relying on the argument's declared type.
    EXPECT_EQ(service->getFileTime(at("dated.txt"), 0, static_cast<IString*>(text.get())), kInvalidArgument);
    EXPECT_EQ(service->remove(nullptr), kInvalidArgument);
    bool found = false;
    // The cast only gets the wrong object past the compiler. The pointer really addresses an
    // IString, so the service may use it as a path only after querying it.
    EXPECT_EQ(service->exists(reinterpret_cast<IPathAccess*>(static_cast<IString*>(text.get())), &found), kInvalidArgument);
    EXPECT_EQ(service->closeFile(nullptr), kInvalidArgument);

    // Names are repaired in place, so these must be writable arrays and not literals. Each
    // forbidden character becomes one underscore, which keeps the length.
    char16 name[] = u"a:b?c";
    EXPECT_EQ(service->makeValidFileName(name), kResultOk);
    EXPECT_EQ(std::u16string(name), u"a_b_c");
    char16 padded[] = u"  x*y  ";
    EXPECT_EQ(service->makeValidFileName(padded), kResultOk);
    // Outer spaces are removed as well: seven characters shrink to three, and the terminator moves
    // forward with them.
    EXPECT_EQ(std::u16string(padded), u"x_y");
}

TEST_F(FileSystemServiceTest, TextsBecomePathsAndTypesTellTheirTexts)
{
    static const FFileType takeType(u"Take", nullptr, u"qtk", u"qtk", u"audio/x-take", nullptr);
    // The comma expression yields true after registering. As a static initialiser it runs once per
    // process, so repeating the test does not register the type again, and the static type
    // outlives the test.
    static const bool registered = (FFileType::registerType(&takeType), true);
    ASSERT_TRUE(registered);
    IPathAccess* made = nullptr;
    ASSERT_EQ(service->pathFromText(u"file:///tmp/some%20folder/first.qtk", &made), kResultOk);
    ASSERT_TRUE(made);
    char16 buffer[IPathAccess::kBufferSize];
    ASSERT_EQ(made->getName(buffer), kResultOk);
    EXPECT_EQ(std::u16string(buffer), u"first.qtk");
    ASSERT_EQ(made->getFolder(buffer), kResultOk);
    EXPECT_NE(std::u16string(buffer).find(u"some folder"), std::u16string::npos) << "percent-decoded";
    IString* mime = nullptr;
    ASSERT_EQ(service->getTypeText3(made, &mime), kResultOk);
    String mimeText;
    mimeText.assign(mime->getText16());
    EXPECT_TRUE(mimeText == ConstString(u"audio/x-take"));
    mime->release();
    IString* extra = nullptr;
    // The type was built with a null last text. That gives kResultFalse and a null output, so
    // there is nothing to release.
    EXPECT_EQ(service->getTypeText4(made, &extra), kResultFalse);
    EXPECT_EQ(extra, nullptr);
    made->release();

    // Text without a URL scheme is taken as it is, with its space kept.
    ASSERT_EQ(service->pathFromText(u"plain name.txt", &made), kResultOk);
    ASSERT_EQ(made->getName(buffer), kResultOk);
    EXPECT_EQ(std::u16string(buffer), u"plain name.txt");
    made->release();
}

// Answers with fixed paths, and notes what it was asked.
class ScriptedSelection : public IFileSelection {
public:
    IPtr<FNPath> selectFile(bool forSaving, const char16*, const FFileType& type) override
    {
        saving = forSaving;
        extension = type.getExtension();
        return answer;
    }
    // As the user interface's selection: the chosen folder is copied into the start path.
    IPtr<FNPath> selectFolder(const char16*, FNPath& start) override
    {
        // A null answer plays the user cancelling, and the start path must then stay as it was.
        if (answer)
            start.assign(*answer);
        return answer;
    }
    std::vector<IPtr<FNPath>> selectFiles(const char16*, const CmContainer& types, int32, FNPath*, int32 flags) override
    {
        typeCount = types.count();
        selectFlags = flags;
        // The same path is returned twice, which is enough to test the count and the indexing of
        // the list.
        return { answer, answer };
    }

    IPtr<FNPath> answer;
    bool saving = false;
    String extension;
    int32 typeCount = 0;
    int32 selectFlags = 0;
};

TEST_F(FileSystemServiceTest, SelectionsGoToTheInstalledSelectors)
{
    FileTypeRecord record {};
    record.code = 0x54455854;
    // The extension fills its field without a terminator: it is read within the field.
    std::memcpy(record.dosType, "SETTINGS", 8);
    std::strcpy(record.name, "Settings");
    // The invalid address is never dereferenced. It shows that a failed call overwrites the output
    // with null instead of leaving an old value behind.
    IPathAccess* chosen = reinterpret_cast<IPathAccess*>(1);
    EXPECT_EQ(service->selectFile(true, u"Save", &record, &chosen), kResultFalse) << "no selectors installed";
    EXPECT_EQ(chosen, nullptr);

    ScriptedSelection selection;
    FileSystemService::setSelection(&selection);
    // The selection is installed now, but its answer is still null.
    EXPECT_EQ(service->selectFile(true, u"Save", &record, &chosen), kResultFalse) << "cancelled";
    selection.answer = adoptRef(new FNPath(path("picked.set")));
    ASSERT_EQ(service->selectFile(true, u"Save", &record, &chosen), kResultOk);
    EXPECT_TRUE(selection.saving);
    // The eight upper-case characters arrive in lower case and without anything from the
    // neighbouring fields.
    EXPECT_TRUE(selection.extension == ConstString("settings"));
    char16 buffer[IPathAccess::kBufferSize];
    chosen->getName(buffer);
    EXPECT_EQ(std::u16string(buffer), u"picked.set");
    chosen->release();

    FileTypeRecord records[2] = { record, record };
    IPathList* list = nullptr;
    // A null type array is refused before the selection is asked.
    EXPECT_EQ(service->selectFiles(u"Open", nullptr, 0, 0, nullptr, 0, &list), kInvalidArgument);
    ASSERT_EQ(service->selectFiles(u"Open", records, 2, 1, nullptr, 0, &list), kResultOk);
    EXPECT_EQ(selection.typeCount, 2);
    ASSERT_EQ(list->getCount(), 2);
    EXPECT_TRUE(list->getPath(1));
    // Valid indexes are 0 and 1; an index equal to the count gives null instead of reading past
    // the end.
    EXPECT_FALSE(list->getPath(2));
    list->release();

    makeFolder("start");
    makeFolder("target");
    selection.answer = adoptRef(new FNPath(path("target", FPath::kFolder)));
    IPathAccess* start = at("start", FPath::kFolder);
    IPathAccess* folder = nullptr;
    ASSERT_EQ(service->selectFolder(u"Folder", start, &folder), kResultOk);
    // The selection changed the object behind start, and the service returns that same interface,
    // not a new path.
    EXPECT_EQ(folder, start) << "the start path takes the chosen folder";
    start->getName(buffer);
    EXPECT_EQ(std::u16string(buffer), u"target");
    // Gives back the reference that came with the result; the fixture still holds its own on the
    // same path.
    folder->release();
}

} // namespace

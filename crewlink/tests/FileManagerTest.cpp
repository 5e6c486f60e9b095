/*
 * Tests how the file manager writes, reads and refuses workgroup files and the settings file, and
 * where it places windows and looks for files. The fixture gives each test a document and a
 * manager over a temporary home. Members travel from the registered list into a file and come back
 * in the loaded list, which is what the tests compare. Files that could block a reader are tried
 * on a second thread with a time limit, and a message handler catches the warnings that explain a
 * refusal.
 */
#include "NetNamespace.h"

#include "document/CrewlinkDoc.h"
#include "document/FileManager.h"
#include "model/UserFolders.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A document and file manager with the per-user folders in a temporary home.
class FileManagerTest : public testing::Test {
protected:
    // The folders are set before the document and the manager are built, so whatever these read
    // while starting already lies in the temporary home.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        qputenv("XDG_DOCUMENTS_DIR", (home.path() + "/documents").toUtf8());
        // The toolkit reads the settings' folder from XDG_CONFIG_HOME once a process: each
        // test's settings go into its own home, not into the first test's, which is gone.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path() + "/config");
        doc = std::make_unique<CrewlinkDoc>(nullptr);
        files = std::make_unique<FileManager>(nullptr, doc.get());
    }

    void registerMember(quint64 id, quint16 model, quint16 function, const char* name)
    {
        WorkgroupMember member;
        member.deviceID = id;
        member.modelID = model;
        member.categoryID = model < 16 ? 0 : 1;
        member.workgroupID = 0x00000a0b0c0d0000;
        // Drops the low 16 bits of the id: 0x000a000000010030 gives 0x000a00000001.
        member.macAddress = id >> 16;
        // Above 2147483647, the largest signed 32-bit number, so that the round trip meets a
        // version that can be written but not read back.
        member.version = 4000000000u;
        member.isolateMode = 1;
        member.isolateModeDAW = 2;
        member.setNickname(QString::fromUtf8(name));
        member.setHostname(QStringLiteral("fe80:0000:0000:0000:0000:0000:0000:0001"));
        std::lock_guard locker(doc->lock());
        ASSERT_TRUE(doc->registeredMembers().addMember(member, false, function));
    }

    // Returns a copy made under the document's lock, so a test may look at it after the lock is
    // released.
    std::vector<WorkgroupMember> loaded()
    {
        std::lock_guard locker(doc->lock());
        return doc->loadedMembers().members();
    }

    // Reads from memory, past the checks of isWorkgroupFile() and loadStartFile(), so that a test
    // can hand any text straight to the parser.
    void read(const QByteArray& text)
    {
        QBuffer buffer;
        buffer.setData(text);
        buffer.open(QIODevice::ReadOnly);
        files->readWorkgroupFile(&buffer);
    }

    // Uses EXPECT because ASSERT needs a void function. The file is closed on return, so the text
    // is on disk when the caller opens the path.
    QString writeFile(const QString& name)
    {
        QFile file(home.path() + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        files->writeWorkgroupFile(&file);
        return file.fileName();
    }

    int argc = 1;
    char name[8] = "test";
    char* argv[1] = { name };
    // QCoreApplication keeps references to argc and argv, which are therefore members declared
    // before it. The manager, declared last, is destroyed first, while its document and the home
    // still exist.
    QCoreApplication app { argc, argv };
    QTemporaryDir home;
    std::unique_ptr<CrewlinkDoc> doc;
    std::unique_ptr<FileManager> files;
};

QByteArray workgroupFile(const QByteArray& members)
{
    // The version differs from the 1.1.0 that the writer puts out: members are read from such a
    // file all the same.
    return "<?xml version=\"1.0\"?><CrewlinkFile><Header>Crewlink File</Header><Version>1.0.0</Version><WorkgroupData>"
        + members + "</WorkgroupData></CrewlinkFile>";
}

}

TEST_F(FileManagerTest, WorkgroupFileRoundTrip)
{
    registerMember(0x000a000000010030, 48, 64, "Z001-Ulmero-VORDA-IO16D-1A2B3C");
    // Holds the characters XML must escape. It is registered second but expected first in the
    // list, as members[0] below.
    registerMember(0x0000000000020003, 3, 0, "Studio <A> & \"B\"");
    const QString path = writeFile("group.VKWM");
    EXPECT_TRUE(shell("xmllint --noout '" + path.toStdString() + "'"));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Crewlink>\n<CrewlinkFile>\n    <Header>Crewlink File</Header>\n    <Version>1.1.0</Version>\n"));
    EXPECT_TRUE(text.contains("deviceID=\"000a000000010030\""));
    EXPECT_TRUE(text.contains("workgroupID=\"00000a0b0c0d0000\""));
    EXPECT_TRUE(text.contains("version=\"4000000000\""));

    EXPECT_TRUE(files->isWorkgroupFile(path));
    ASSERT_TRUE(files->loadStartFile(path));
    const auto members = loaded();
    // Compared index by index, so the order of the members has to survive as well as their fields.
    const auto original = doc->memberList(false);
    ASSERT_EQ(members.size(), 2u);
    for (size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(members[i].deviceID, original[i].deviceID);
        EXPECT_EQ(members[i].workgroupID, original[i].workgroupID);
        EXPECT_EQ(members[i].macAddress, original[i].macAddress);
        EXPECT_EQ(members[i].functionID, original[i].functionID);
        EXPECT_EQ(members[i].modelID, original[i].modelID);
        EXPECT_EQ(members[i].categoryID, original[i].categoryID);
        EXPECT_EQ(members[i].kind, original[i].kind);
        EXPECT_EQ(members[i].nickname(), original[i].nickname());
        EXPECT_EQ(members[i].realnickname(), original[i].realnickname());
        EXPECT_EQ(members[i].hostname(), original[i].hostname());
        EXPECT_EQ(members[i].isolateMode, 1);
        EXPECT_EQ(members[i].isolateModeDAW, 2);
    }
    EXPECT_EQ(members[0].version, 0u); // read back as a signed number: too large reads as 0
    EXPECT_EQ(members[0].nickname(), QStringLiteral("Studio <A> & \"B\""));
    // The shown name is derived from the one registered: the part before VORDA is gone and the
    // last six digits are split into pairs.
    EXPECT_EQ(members[1].nickname(), QStringLiteral("VORDA-IO16D (1A:2B:3C)"));

    // An empty workgroup writes an empty element and reading it empties the loaded list.
    {
        std::lock_guard locker(doc->lock());
        doc->registeredMembers().clear();
    }
    ASSERT_TRUE(files->loadStartFile(writeFile("empty.VKWM")));
    EXPECT_TRUE(loaded().empty());
    // A missing file and an empty path are both reported as failures.
    EXPECT_FALSE(files->loadStartFile(home.path() + "/missing.VKWM"));
    EXPECT_FALSE(files->loadStartFile(QString()));
}

TEST_F(FileManagerTest, ReadingToleratesOddFiles)
{
    // 257 is 0x101 and 65537 is 0x10001: both are expected as 1, so the high bits are dropped and
    // the member is not refused. The device id is hexadecimal, so "10" is sixteen, and the model,
    // which is not given, is 0.
    read(workgroupFile("<WorkgroupMember nickname=\"a\" deviceID=\"10\" isolateMode=\"257\" isolateModeDAW=\"65537\" functionID=\"64\"/>"));
    ASSERT_EQ(loaded().size(), 1u);
    EXPECT_EQ(loaded()[0].isolateMode, 1);
    EXPECT_EQ(loaded()[0].isolateModeDAW, 1);
    EXPECT_EQ(loaded()[0].deviceID, 0x10u);
    EXPECT_EQ(loaded()[0].modelID, 0);

    // No members element: the loaded list stays as it was.
    read("<CrewlinkFile><Header>x</Header></CrewlinkFile>");
    EXPECT_EQ(loaded().size(), 1u);
    // Another root is refused.
    read("<WorkgroupSettingFile><WorkgroupData><WorkgroupMember/></WorkgroupData></WorkgroupSettingFile>");
    EXPECT_EQ(loaded().size(), 1u);
    // Broken XML: the members read before the error are kept.
    read(workgroupFile("<WorkgroupMember deviceID=\"1\"/><WorkgroupMember deviceID=\"2\"/><broken").left(230));
    // The two members replace the one loaded before: a file that breaks off still changes the
    // list.
    ASSERT_EQ(loaded().size(), 2u);
    EXPECT_EQ(loaded()[1].deviceID, 2u);
    // An unknown element before the members is passed over whole.
    read("<CrewlinkFile><Future><WorkgroupMember deviceID=\"9\"/></Future><WorkgroupData><WorkgroupMember deviceID=\"3\"/></WorkgroupData></CrewlinkFile>");
    // Device 9 sits inside the unknown element, so finding it here would mean that the reader went
    // into that element instead of past it.
    ASSERT_EQ(loaded().size(), 1u);
    EXPECT_EQ(loaded()[0].deviceID, 3u);
    // A file with more members than a workgroup can hold is not read further.
    QByteArray many;
    // Ten more than the limit. The decimal digits are read as hexadecimal, so 10 becomes 0x10; the
    // ids have gaps but stay distinct.
    for (int i = 0; i < FileManager::MaxFileMembers + 10; ++i)
        many += "<WorkgroupMember deviceID=\"" + QByteArray::number(i) + "\"/>";
    read(workgroupFile(many));
    // The members up to the limit are kept; the file is not refused as a whole.
    EXPECT_EQ(loaded().size(), size_t(FileManager::MaxFileMembers));

    QFile settingsLike(home.path() + "/settings.xml");
    ASSERT_TRUE(settingsLike.open(QIODevice::WriteOnly));
    // The comment ahead of the root must be passed over, and the root found after it is the wrong
    // one.
    settingsLike.write("<?xml version=\"1.0\"?><!-- c --><WorkgroupSettingFile/>");
    settingsLike.close();
    EXPECT_FALSE(files->isWorkgroupFile(settingsLike.fileName()));
}

// Saves one document and reads the file into a fresh one, so that no value can pass the test by
// still being in memory.
TEST_F(FileManagerTest, SettingsFileRoundTrip)
{
    registerMember(0x000a000000010030, 48, 64, "Fader");
    doc->setRemovedIds({ 0x1, 0x00ff000000000030 });
    doc->setCommonDaw(2);
    doc->tmx1Connection = true;
    doc->tmx1Name = QStringLiteral("Matrix");
    doc->tmx1TargetId = 0x0001000000000080;
    doc->tmx1PassCode = QStringLiteral("9876");
    doc->ipSelectMode = 1;
    doc->subnetMask = QStringLiteral("255.255.255.0");
    // Only the last of the four entries is changed; the first one shows below that an untouched
    // entry keeps its bit rate of 19200.
    std::vector<SerialSetupEntry> setups(4);
    setups[3].ports[5] = QStringLiteral("main c");
    setups[3].stopBits = 1.5;
    doc->setSerialSetups(setups);
    files->setWindowGeometry(QRect(10, 20, 520, 550));
    // With -1 as the selection, the interface address is saved as the thirty zeros looked for
    // below.
    doc->interfaces().interfaceListSelect(-1);
    ASSERT_TRUE(files->save());

    QFile file(settingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("member_nums=\"2\" member_1=\"0000000000000001\" member_2=\"00ff000000000030\""));
    EXPECT_TRUE(text.contains(QByteArray("Nic_MacAddress=\"") + QByteArray(30, '0') + "\""));
    EXPECT_TRUE(text.contains("StopBits=\"1.5\""));
    // The pass code must not stand in the file as typed, although the reader below gets 9876 back.
    EXPECT_FALSE(text.contains("9876"));
    EXPECT_TRUE(shell("xmllint --noout '" + settingsFilePath().toStdString() + "'"));

    auto fresh = std::make_unique<CrewlinkDoc>(nullptr);
    FileManager reader(nullptr, fresh.get());
    // The saved window, 520 by 550 at 10, 20, lies wholly on this screen, so it comes back
    // unmoved.
    reader.setScreens({ QRect(0, 0, 1920, 1080) });
    reader.loadSettings();
    EXPECT_EQ(reader.windowGeometry(), QRect(10, 20, 520, 550));
    EXPECT_EQ(fresh->commonDaw(), 2);
    EXPECT_EQ(fresh->removedIds(), (std::vector<quint64> { 0x1, 0x00ff000000000030 }));
    EXPECT_TRUE(fresh->tmx1Connection);
    EXPECT_EQ(fresh->tmx1Name, QStringLiteral("Matrix"));
    EXPECT_EQ(fresh->tmx1TargetId, 0x0001000000000080u);
    EXPECT_EQ(fresh->tmx1PassCode, QStringLiteral("9876"));
    EXPECT_EQ(fresh->subnetMask, QStringLiteral("255.255.255.0"));
    EXPECT_EQ(fresh->ipSelectMode, 1);
    EXPECT_TRUE(fresh->autoRegister);
    const auto readSetups = fresh->serialSetups();
    ASSERT_EQ(readSetups.size(), 4u);
    EXPECT_EQ(readSetups[3].ports[5], QStringLiteral("main c"));
    EXPECT_EQ(readSetups[3].stopBits, 1.5);
    EXPECT_EQ(readSetups[0].bitRate, 19200);
    // Held to the end of the test because memberPointers() gives pointers to the document's own
    // members, not copies.
    std::lock_guard locker(fresh->lock());
    ASSERT_EQ(fresh->loadedMembers().count(), 1);
    EXPECT_EQ(fresh->loadedMembers().memberPointers()[0]->functionID, 64);
    EXPECT_EQ(fresh->loadedMembers().memberPointers()[0]->tmx1State, 1); // the TMX1 mode was read first
}

TEST_F(FileManagerTest, SettingsReadStopsAtTheFirstMissingId)
{
    makePath(appDataFolder());
    QFile file(settingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<WorkgroupSettingFile><AutoRegist member_nums=\"2000000000\" member_1=\"a\" member_2=\"b\" member_4=\"d\"/>"
               "<Setup TMX1_PassCode=\"1234\"/></WorkgroupSettingFile>");
    file.close();
    files->loadSettings();
    // The count claims two thousand million ids, but member_3 is absent, so reading ends there and
    // member_4 is not taken. The ids are hexadecimal.
    EXPECT_EQ(doc->removedIds(), (std::vector<quint64> { 0xa, 0xb }));
    // The gap ends only the id list: the next element is still read, and a pass code in plain
    // digits is taken as it stands.
    EXPECT_EQ(doc->tmx1PassCode, QStringLiteral("1234"));

    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<WorkgroupSettingFile><AutoRegist member_nums=\"0\" member_1=\"a\"/></WorkgroupSettingFile>");
    file.close();
    files->loadSettings();
    // A count of 0 wins over the member_1 that is present, and the two ids from the first load are
    // cleared instead of kept.
    EXPECT_TRUE(doc->removedIds().empty());
}

TEST_F(FileManagerTest, FailedSaveKeepsTheOldSettings)
{
    // Root may write into a folder without write permission, so the failure below only shows for
    // an ordinary user.
    RUN_UNPRIVILEGED();
    ASSERT_TRUE(files->save());
    QFile old(settingsFilePath());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray before = old.readAll();
    old.close();

    // Changes a saved value, so that a save which did go through would leave different bytes.
    doc->setCommonDaw(1);
    // The old file stays writable, but no file can be created beside it. That save() fails here
    // shows that it does not simply write into the old file.
    QFile::setPermissions(appDataFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(files->save());
    // Write permission comes back before the checks, so that the temporary home can be removed
    // even when one of them fails.
    QFile::setPermissions(appDataFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), before);
    // Hidden files are listed too, so a half-written copy left beside the settings file would
    // raise the count above 1.
    EXPECT_TRUE(QDir(appDataFolder()).entryList({ QStringLiteral("*kwm_setting*") }, QDir::Files | QDir::Hidden).size() == 1);
}

TEST_F(FileManagerTest, WindowsStayOnTheScreens)
{
    files->setScreens({ QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024) });
    // Only y is moved, from -50 up to the top edge.
    EXPECT_EQ(files->fitToScreens(100, -50, 520, 550), QRect(100, 0, 520, 550));
    // A position on none of the screens goes to the corner of the first one.
    EXPECT_EQ(files->fitToScreens(5000, 5000, 520, 550), QRect(0, 0, 520, 550));
    // The largest int as x: adding the width must not overflow and make the window seem to be on a
    // screen.
    EXPECT_EQ(files->fitToScreens(2147483647, 10, 520, 550), QRect(0, 0, 520, 550));
    // 2800 + 520 passes the second screen, whose last column is 1920 + 1280 - 1 = 3199, so the
    // window moves left to 2679.
    EXPECT_EQ(files->fitToScreens(2800, 100, 520, 550), QRect(3199 - 520, 100, 520, 550));
    EXPECT_EQ(files->fitToScreens(300, 300, 520, 550), QRect(300, 300, 520, 550));
    // Larger than either screen: the window is placed at the corner but keeps its size.
    EXPECT_EQ(files->fitToScreens(2147483000, 2147483000, 5000, 5000), QRect(0, 0, 5000, 5000));
    files->setScreens({});
    // Without screens even a position that was accepted above falls back to 0, 0.
    EXPECT_EQ(files->fitToScreens(300, 300, 520, 550), QRect(0, 0, 520, 550));

    EXPECT_EQ(files->workingFolder(), documentsFolder());
    QDir(home.path()).mkdir("work");
    // Given the path of a file, which need not exist, the manager keeps the folder it is in.
    files->setWorkingFolder(home.path() + "/work/group.VKWM");
    EXPECT_EQ(files->workingFolder(), home.path() + "/work");
    QDir(home.path()).rmdir("work");
    // The folder is checked when it is asked for: once it is removed, the answer returns to the
    // documents folder without another set.
    EXPECT_EQ(files->workingFolder(), documentsFolder());
}

namespace {

// The warnings kept while keepWarning is the message handler.
QStringList& warnings()
{
    // Static because a Qt message handler is a plain function and cannot carry a list of its own.
    static QStringList kept;
    return kept;
}

// Messages of other types are dropped while this handler is installed.
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        warnings().append(message);
}

} // namespace

// What the window is told of each path that is no workgroup file, and what the start says
// of it as its start file; the check of a FIFO must come back without a writer at its other
// end (a stuck check is freed by one, and fails).
TEST_F(FileManagerTest, OnlyRegularFilesOfBoundedSizeAreWorkgroupFiles)
{
    const QString fifo = home.path() + "/pipe.VKWM";
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = home.path() + "/folder.VKWM";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString oversized = home.path() + "/large.VKWM";
    {
        QFile file(oversized);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The filler alone is as long as the limit, and the elements around it take the file over.
        // The text is a well-formed workgroup file, so only its size can get it refused.
        file.write(workgroupFile(QByteArray(FileManager::MaxFileBytes, ' ')));
    }
    const QString notes = home.path() + "/notes.VKWM";
    {
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<notes/>");
    }
    // Each reason must appear in the error of isWorkgroupFile() and again in the warning of
    // loadStartFile(). /dev/zero never ends, so it has to be refused by its type, before any
    // attempt to read it through.
    const struct {
        QString path;
        const char* reason;
    } refused[] = {
        { fifo, "is not a regular file" },
        { folder, "is not a regular file" },
        { "/dev/zero", "is not a regular file" },
        { oversized, "is larger than 1048576 bytes" },
        { notes, "is not a workgroup file" },
        { home.path() + "/missing.VKWM", "cannot be opened" },
    };
    for (const auto& entry : refused) {
        QString error;
        // Runs on its own thread so that a blocked open shows up as a timeout. The future waits
        // for its thread when destroyed, so a check left stuck would hang the whole test.
        auto check = std::async(std::launch::async, [&] { return files->isWorkgroupFile(entry.path, &error); });
        const bool prompt = check.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        // A writer that opens and closes the FIFO lets the blocked reader go on and find the end
        // of the file. O_NONBLOCK keeps this open from blocking in turn when nobody is reading.
        if (!prompt)
            ::close(::open(QFile::encodeName(entry.path).constData(), O_WRONLY | O_NONBLOCK));
        EXPECT_TRUE(prompt) << entry.path.toStdString() << " was waited on";
        EXPECT_FALSE(check.get()) << entry.path.toStdString();
        EXPECT_TRUE(error.startsWith(entry.path)) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(entry.reason))) << error.toStdString();
        // check.get() has waited for the worker, so from here only this thread can add warnings.
        warnings().clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
        EXPECT_FALSE(files->loadStartFile(entry.path));
        qInstallMessageHandler(previous);
        // Has to stop the test on failure, because front() needs an entry.
        ASSERT_EQ(warnings().size(), 1) << "the start file's refusal says why";
        EXPECT_TRUE(warnings().front().startsWith("The start file is not read: " + entry.path))
            << warnings().front().toStdString();
        EXPECT_TRUE(warnings().front().contains(QLatin1String(entry.reason))) << warnings().front().toStdString();
    }
}

TEST_F(FileManagerTest, ASettingsFileThatIsNoRegularFileIsNotRead)
{
    makePath(appDataFolder());
    ASSERT_EQ(mkfifo(QFile::encodeName(settingsFilePath()).constData(), 0600), 0);
    // This load also prepares the second half of the test: the same manager must remember the
    // refusal when it is asked to save.
    auto load = std::async(std::launch::async, [&] { files->loadSettings(); });
    const bool prompt = load.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!prompt)
        ::close(::open(QFile::encodeName(settingsFilePath()).constData(), O_WRONLY | O_NONBLOCK));
    EXPECT_TRUE(prompt) << "the settings FIFO was waited on";
    warnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    // Saving must fail although the folder is writable, since a save that went ahead could put a
    // regular file in the FIFO's place.
    EXPECT_FALSE(files->save());
    qInstallMessageHandler(previous);
    EXPECT_TRUE(QFileInfo::exists(settingsFilePath()) && !QFileInfo(settingsFilePath()).isFile()) << "the FIFO stays";
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_EQ(warnings().front(), settingsFilePath() + " was refused when it was read: it is not written over.");
}

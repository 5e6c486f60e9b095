/*
 * Checks how calibration bytes are kept for a unit, compared with new ones and moved to and from
 * files named after the unit's id. The fixture gives a test its own temporary folder, the store
 * working on it and a recorder for the posted events. Tests put bytes in through store() or plain
 * files, call save() or loadAll(), and judge the result by return values and by reading the folder
 * directly. The last test goes through a whole document instead.
 */
#include "document/CrewlinkDoc.h"
#include "model/LedCalibration.h"
#include "model/LedCalibrationEvent.h"
#include "model/UserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The low 16 bits hold the model and the bits above them the MAC. These three ids share the MAC
// 001122a1b2c3 and differ in the model, so a wrong file or a refusal can come from the model
// alone.
constexpr quint64 FaderUnit = 0x0011'22a1'b2c3'0030ull;
constexpr quint64 MasterUnit = 0x0011'22a1'b2c3'0010ull;
constexpr quint64 Rack = 0x0011'22a1'b2c3'0050ull;

// The events the store posts, as (device id, changed).
class EventRecorder : public QObject {
public:
    // The type is compared before the static_cast, which checks nothing itself.
    void customEvent(QEvent* event) override
    {
        if (event->type() == LedCalibrationEvent::kType) {
            const auto* calibration = static_cast<LedCalibrationEvent*>(event);
            events.emplace_back(calibration->deviceId, calibration->changed);
        }
    }
    std::vector<std::pair<quint64, int>> events;
};

class LedCalibrationTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    int store(quint64 id, const QByteArray& data)
    {
        return calibration.store(&recorder, id, data.constData(), int(data.size()), true);
    }
    // "none" covers both an id without a file name, whose empty name cannot be opened, and a file
    // that does not exist. An existing empty file would give empty bytes instead.
    QByteArray fileOf(quint64 id)
    {
        QFile file(calibration.fileNameFor(id).value_or(QString()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("none");
    }
    void writeFile(const QString& name, const QByteArray& data)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    // QCoreApplication keeps references to argc and argv, so they are declared before it and
    // outlive it. For the same reason folder comes before calibration, which takes its path.
    int argc = 1;
    char name[8] = "test";
    char* argv[1] = { name };
    QCoreApplication app { argc, argv };
    QTemporaryDir folder;
    LedCalibration calibration { folder.path() };
    EventRecorder recorder;
};

TEST_F(LedCalibrationTest, OnlyNewOrChangedDataCountsAsChangedAndSavingWritesExactlyTheKeptBytes)
{
    EXPECT_EQ(store(FaderUnit, "abc"), 1) << "new";
    EXPECT_EQ(store(FaderUnit, "abc"), 0) << "identical";
    EXPECT_EQ(store(FaderUnit, "ab"), 1) << "a prefix differs in length";
    EXPECT_EQ(store(Rack, "xyz"), 1) << "another model: nothing kept, still changed";
    // The id 0 and the empty data below also return 1 but post nothing: six stores leave four
    // events. The "ab" saved further down shows that the empty data did not replace the kept
    // bytes.
    EXPECT_EQ(calibration.store(&recorder, 0, "a", 1, true), 1);
    EXPECT_EQ(calibration.store(&recorder, FaderUnit, "", 0, true), 1);
    // The test runs no event loop, so posted events stay queued until they are sent here.
    QCoreApplication::sendPostedEvents(&recorder);
    const std::vector<std::pair<quint64, int>> posted { { FaderUnit, 1 }, { FaderUnit, 0 }, { FaderUnit, 1 },
        { Rack, 1 } };
    EXPECT_EQ(recorder.events, posted) << "posted for every store that keeps or refuses data by model";

    EXPECT_EQ(fileOf(FaderUnit), "none") << "files are written only by save";
    EXPECT_TRUE(calibration.save(FaderUnit));
    // With nothing kept for this model the save still succeeds, and the folder listing shows that
    // it wrote no file.
    EXPECT_TRUE(calibration.save(Rack));
    EXPECT_EQ(fileOf(FaderUnit), "ab");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { "jlx100_ledcal_a1b2c3.bin" });
}

// A second name of the old file shows whether a save rewrote it in place.
TEST_F(LedCalibrationTest, ASaveReplacesTheFileWholeAndReportsAFailedWrite)
{
    store(FaderUnit, "old");
    ASSERT_TRUE(calibration.save(FaderUnit));
    const QString path = *calibration.fileNameFor(FaderUnit);
    const QString oldName = folder.filePath("old.bin");
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(oldName).constData()), 0);
    store(FaderUnit, "new data");
    EXPECT_TRUE(calibration.save(FaderUnit));
    EXPECT_EQ(fileOf(FaderUnit), "new data");
    QFile old(oldName);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old") << "the old file was replaced, not written over";

    // Without its folder the file cannot be created, so the save has to return false.
    ASSERT_TRUE(QDir(folder.path()).removeRecursively());
    store(FaderUnit, "lost");
    EXPECT_FALSE(calibration.save(FaderUnit)) << "the folder is gone";
}

TEST_F(LedCalibrationTest, FileNamesAndKeysFollowTheModelAndTheLowMacDigits)
{
    EXPECT_EQ(calibration.fileNameFor(FaderUnit), folder.path() + "/jlx100_ledcal_a1b2c3.bin");
    // The MAC part is padded to six hex digits, and model 0010 selects the other prefix.
    EXPECT_EQ(calibration.fileNameFor(0x0000'0000'0001'0010ull), folder.path() + "/jmx100_ledcal_000001.bin");
    EXPECT_EQ(calibration.fileNameFor(Rack), std::nullopt);
    // A key is the six digits shifted left by 16 bits plus the model: a1b2c3 with jlx100 gives
    // 0xa1b2c30030. Case and leading text do not matter, digits that are not hex count as 0, and a
    // name without a model prefix has no key.
    const std::pair<const char*, std::optional<quint64>> keys[] = {
        { "jlx100_ledcal_a1b2c3.bin", 0xa1b2c3'0030ull },
        { "jmx100_ledcal_A1B2C3.BIN", 0xa1b2c3'0010ull },
        { "copy of jmx100_ledcal_00000f.bin", 0x00000f'0010ull },
        { "jlx100_ledcal_zzzzzz.bin", 0x30ull },
        { "ledcal_a1b2c3.bin", std::nullopt },
    };
    for (const auto& [name, key] : keys)
        EXPECT_EQ(LedCalibration::keyFromFileName(QString::fromLatin1(name)), key) << name;
}

// A unit whose MAC differs only above its low 24 bits shares the loaded file's key.
TEST_F(LedCalibrationTest, LoadingKeepsTheCalibrationFilesOnlyAndKeysThemByName)
{
    writeFile("jmx100_ledcal_A1B2C3.BIN", "kept");
    writeFile("jlx100_ledcal_000001.txt", "wrong suffix");
    writeFile("notes.bin", "foreign");
    ASSERT_TRUE(calibration.loadAll());
    EXPECT_EQ(calibration.fileNames(), QStringList { "jmx100_ledcal_A1B2C3.BIN" });
    // The result 0 proves that the file's bytes were loaded: this id has the same low MAC digits
    // and model as MasterUnit.
    EXPECT_EQ(store(0xffee'dda1'b2c3'0010ull, "kept"), 0);
    EXPECT_EQ(store(MasterUnit, "new"), 1);
    EXPECT_TRUE(calibration.save(MasterUnit));
    // The name derived from the id has lower-case digits, so this upper-case file changes only if
    // the save remembers the loaded name.
    QFile file(folder.filePath("jmx100_ledcal_A1B2C3.BIN"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "new") << "saved to the file it was loaded from";
}

// A link to a FIFO is skipped without waiting on it (the load would not return), and so is
// a file larger than any unit reports; a save of either unit's new data leaves its file.
TEST_F(LedCalibrationTest, LoadingSkipsFilesThatAreNoRegularFilesOrTooLarge)
{
    writeFile("jlx100_ledcal_000001.bin", "kept");
    writeFile("jlx100_ledcal_000002.bin", QByteArray(LedCalibration::MaxFileBytes + 1, 'x'));
    const QString fifo = folder.filePath("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(fifo, folder.filePath("jlx100_ledcal_000003.bin")));
    ASSERT_TRUE(calibration.loadAll());
    EXPECT_EQ(store(0x0000'0000'0001'0030ull, "kept"), 0);
    // Storing exactly the bytes of the oversized file still counts as a change, so the load did
    // not keep them.
    EXPECT_EQ(store(0x0000'0000'0002'0030ull, QByteArray(LedCalibration::MaxFileBytes + 1, 'x')), 1);

    EXPECT_EQ(store(0x0000'0000'0003'0030ull, "new"), 1);
    EXPECT_FALSE(calibration.save(0x0000'0000'0002'0030ull));
    EXPECT_FALSE(calibration.save(0x0000'0000'0003'0030ull));
    EXPECT_EQ(QFileInfo(folder.filePath("jlx100_ledcal_000002.bin")).size(), LedCalibration::MaxFileBytes + 1);
    EXPECT_EQ(QFileInfo(folder.filePath("jlx100_ledcal_000003.bin")).symLinkTarget(), fifo);
}

TEST_F(LedCalibrationTest, TheDocumentLoadsTheDataFolderAtConstruction)
{
    // Set before appDataFolder() and the document look up the data folder.
    qputenv("XDG_DATA_HOME", folder.path().toUtf8());
    QFile file(appDataFolder() + "/jlx100_ledcal_a1b2c3.bin");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("calibrated");
    file.close();
    CrewlinkDoc doc(nullptr);
    // Nothing was stored in this document before, so 0 means its constructor loaded the ten bytes.
    EXPECT_EQ(doc.ledCalibration().store(nullptr, FaderUnit, "calibrated", 10, false), 0);
}

} // namespace

/*
 * Checks Decompress against real ZIP files that python3 writes into a temporary folder, so python3
 * and unzip must be installed. Each test builds its archives through the fixture, extracts below
 * the same temporary root and compares the returned list, the files on disk and the error text.
 * The tests create the output folder themselves before extracting. Some rules are also checked
 * directly through the static methods, without an archive.
 */
#include "model/Decompress.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes a ZIP archive with Python's zipfile: each entry a name and its contents, names
// stored as given (non-ASCII ones with the UTF-8 flag).
bool writeArchive(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries)
{
    // With -c, sys.argv[1] is the archive path and the name and contents pairs start at index 2.
    // The contents travel as hex digits so that any byte survives the command line.
    QStringList arguments { QStringLiteral("-c"),
        QStringLiteral("import sys, zipfile\n"
                       "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                       "    for i in range(2, len(sys.argv), 2):\n"
                       "        info = zipfile.ZipInfo(sys.argv[i])\n"
                       "        z.writestr(info, bytes.fromhex(sys.argv[i + 1]))\n"),
        path };
    for (const auto& [name, contents] : entries)
        arguments << name << QString::fromLatin1(contents.toHex());
    QProcess python;
    python.start(QStringLiteral("python3"), arguments);
    // A missing python3 or a run over 20 seconds fails the wait, and the exit code then catches an
    // error in the script.
    return python.waitForFinished(20000) && python.exitCode() == 0;
}

// Every file and folder below the folder, relative to it.
QStringList tree(const QString& folder)
{
    QStringList names;
    // Hidden entries are included so that a stray dot file shows up in a comparison too.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names.push_back(QDir(folder).relativeFilePath(it.next()));
    // The iterator gives no fixed order; sorting makes the list comparable.
    names.sort();
    return names;
}

class DecompressTest : public testing::Test {
protected:
    QString archive(const std::vector<std::pair<QString, QByteArray>>& entries)
    {
        // The counter gives each archive of a test its own file: update1.zip, update2.zip and so
        // on.
        const QString path = root.path() + QStringLiteral("/update%1.zip").arg(++m_archives);
        EXPECT_TRUE(writeArchive(path, entries));
        return path;
    }
    QString folder() const { return root.path() + QStringLiteral("/out"); }

    QTemporaryDir root;
    Decompress decompress;

private:
    int m_archives = 0;
};

}

TEST_F(DecompressTest, ContentsFileAtTheTopAndTheWholeArchive)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    // The entries cover a match in a subfolder, a match at the top in other letter case, a pure
    // folder, a backslash as separator and non-ASCII names.
    const QString path = archive({ { QStringLiteral("sub/updater_contents_a.xml"), "nested" }, { QStringLiteral("UPDATER_CONTENTS_v2.xml"), "<contents/>" },
        { QStringLiteral("fw/"), "" }, { QStringLiteral("fw\\app.bin"), "binary" }, { QStringLiteral("d\u00fcr/\u00fc.txt"), "utf8" } });
    QProcess unzip;
    // A second tool tests the archive first, so a later failure points at Decompress and not at
    // the writer.
    unzip.start(QStringLiteral("unzip"), { QStringLiteral("-t"), path });
    ASSERT_TRUE(unzip.waitForFinished(10000));
    EXPECT_EQ(unzip.exitCode(), 0);

    QStringList found;
    ASSERT_TRUE(decompress.extractMatching(path, folder(), found, QStringLiteral("updater_contents*.xml")));
    // The pattern ignores case and applies at the top level, so the file in sub/ is not extracted.
    EXPECT_EQ(found, QStringList { folder() + QStringLiteral("/UPDATER_CONTENTS_v2.xml") });
    QStringList all;
    ASSERT_TRUE(decompress.extractAll(path, folder(), all)) << decompress.errorText().toStdString();
    // Five entries give four files: "fw/" is a folder and is not listed.
    EXPECT_EQ(all.size(), 4);
    // The backslash entry lands as app.bin inside fw, not as one file with a backslash in its
    // name.
    EXPECT_EQ(tree(folder()), QStringList({ QStringLiteral("UPDATER_CONTENTS_v2.xml"), QStringLiteral("d\u00fcr"), QStringLiteral("d\u00fcr/\u00fc.txt"), QStringLiteral("fw"), QStringLiteral("fw/app.bin"), QStringLiteral("sub"), QStringLiteral("sub/updater_contents_a.xml") }));
    QFile binary(folder() + QStringLiteral("/fw/app.bin"));
    ASSERT_TRUE(binary.open(QIODevice::ReadOnly));
    EXPECT_EQ(binary.readAll(), QByteArray("binary"));
    for (const QString& file : all)
        EXPECT_FALSE(QFileInfo(file).permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther)) << file.toStdString();

    EXPECT_TRUE(Decompress::matchesPattern(QStringLiteral("LEDCAL.BIN"), QStringLiteral("*.bin")));
    // The pattern has to cover the whole name; a name that is just its beginning does not match.
    EXPECT_FALSE(Decompress::matchesPattern(QStringLiteral("upd"), QStringLiteral("updater_contents*.xml")));
    EXPECT_EQ(decompress.entryNames(path).size(), 4);
}

TEST_F(DecompressTest, NamesOutsideTheFolderAreRefused)
{
    for (const QString& name : { QStringLiteral("../escaped"), QStringLiteral("/tmp/absolute"), QStringLiteral("a\\..\\..\\escaped"), QStringLiteral("C:escaped"),
             QStringLiteral("ok/../../escaped"), QStringLiteral("..") }) {
        // The good entry comes first, yet one bad name fails the whole extraction and leaves the
        // list empty.
        const QString path = archive({ { QStringLiteral("good.txt"), "fine" }, { name, "bad" } });
        // The hash gives each name a folder of its own, so leftovers of one round cannot affect
        // the next.
        const QString out = folder() + QStringLiteral("/") + QString::number(qHash(name));
        ASSERT_TRUE(QDir().mkpath(out));
        QStringList list;
        EXPECT_FALSE(decompress.extractAll(path, out, list)) << name.toStdString();
        EXPECT_TRUE(list.isEmpty());
        EXPECT_FALSE(decompress.errorText().isEmpty());
        QString resolved;
        EXPECT_FALSE(Decompress::safeEntryPath(out, name, resolved)) << name.toStdString();
        EXPECT_FALSE(decompress.entryNames(path).contains(name));
    }
    // The output folders lie two levels below the root, so a climb by one level would still end
    // inside the searched tree. The absolute path needs its own check below.
    const QStringList outside = tree(root.path()).filter(QStringLiteral("escaped"));
    EXPECT_TRUE(outside.isEmpty()) << outside.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/absolute")));
}

TEST_F(DecompressTest, EntriesAndBytesAreCapped)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QString path = archive({ { QStringLiteral("a"), "1" }, { QStringLiteral("b"), "2" }, { QStringLiteral("c"), QByteArray(64, 'x') } });
    QStringList list;
    decompress.setLimits(2, Decompress::MaxTotalBytes);
    EXPECT_FALSE(decompress.extractAll(path, folder(), list));
    // Three entries exceed the limit of two, and not even the first two may be written.
    EXPECT_TRUE(tree(folder()).isEmpty());
    // The contents add up to 1 + 1 + 64 = 66 bytes against a limit of 32, and it is "c" that
    // crosses it.
    decompress.setLimits(Decompress::MaxEntries, 32);
    EXPECT_FALSE(decompress.extractAll(path, folder(), list));
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("/c")));
    EXPECT_TRUE(decompress.errorText().contains(QStringLiteral("32 bytes")));

    // An archive that does not exist is reported with the same text as a corrupted one.
    EXPECT_FALSE(decompress.extractAll(root.path() + QStringLiteral("/missing.zip"), folder(), list));
    EXPECT_EQ(decompress.errorText(), QStringLiteral("Failed to extract.\nThe file %1 is corrupted. Try to download again.").arg(root.path() + QStringLiteral("/missing.zip")));
}

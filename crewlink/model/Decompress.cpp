#include "model/Decompress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

#include <unzip.h>

#include <array>

namespace {

constexpr int NameBufferSize = 512;
constexpr int ChunkSize = 8192;
// General-purpose flag bit 11: the entry's name is UTF-8.
constexpr unsigned long Utf8NameFlag = 1u << 11;
constexpr QFileDevice::Permissions FilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// An open archive that closes itself.
class ZipReader {
public:
    explicit ZipReader(const QString& path)
        : m_zip(unzOpen64(QFile::encodeName(path).constData()))
    {
    }
    ~ZipReader()
    {
        if (m_zip != nullptr)
            unzClose(m_zip);
    }
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    unzFile handle() const { return m_zip; }
    int entryCount() const
    {
        unz_global_info64 info;
        return m_zip != nullptr && unzGetGlobalInfo64(m_zip, &info) == UNZ_OK ? int(info.number_entry) : 0;
    }
    // The current entry's decoded name; false when the entry cannot be read.
    bool currentName(QString& name) const
    {
        unz_file_info64 info;
        std::array<char, NameBufferSize> raw {};
        if (unzGetCurrentFileInfo64(m_zip, &info, raw.data(), raw.size() - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        name = Decompress::decodeEntryName(QByteArray(raw.data()), (info.flag & Utf8NameFlag) != 0);
        return true;
    }

private:
    unzFile m_zip;
};

}

Decompress::Decompress(QObject* parent)
    : QObject(parent)
{
}

void Decompress::setLimits(int entries, qint64 bytes)
{
    m_maxEntries = entries;
    m_maxBytes = bytes;
}

QString Decompress::decodeEntryName(const QByteArray& raw, bool utf8Flag)
{
    if (utf8Flag)
        return QString::fromUtf8(raw);
    QTextCodec* codec = QTextCodec::codecForName("IBM 437");
    QString name = codec != nullptr ? codec->toUnicode(raw) : QString::fromLatin1(raw);
    return name;
}

bool Decompress::safeEntryPath(const QString& folder, const QString& entryName, QString& path)
{
    QString name = entryName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char(':')) || name.contains(QChar(0)))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")))
        return false;
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString resolved = QDir::cleanPath(base + QLatin1Char('/') + parts.join(QLatin1Char('/')));
    if (!resolved.startsWith(base + QLatin1Char('/')))
        return false;
    path = resolved;
    return true;
}

bool Decompress::makeParentDirs(const QString& base, const QString& relativePath)
{
    const QStringList parts = relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString folder = QDir::cleanPath(base);
    // The last part is the file itself unless the path names a folder.
    const int folders = relativePath.endsWith(QLatin1Char('/')) ? parts.size() : parts.size() - 1;
    for (int i = 0; i < folders; ++i) {
        folder += QLatin1Char('/') + parts[i];
        if (!QDir(folder).exists() && !QDir().mkpath(folder))
            return false;
    }
    return true;
}

bool Decompress::matchesPattern(const QString& name, const QString& pattern)
{
    const QFileInfo patternInfo(pattern);
    const QString baseName = patternInfo.completeBaseName();
    if (baseName == QLatin1String("*"))
        return QFileInfo(name).completeSuffix().compare(patternInfo.completeSuffix(), Qt::CaseInsensitive) == 0;
    const int star = baseName.indexOf(QLatin1Char('*'));
    if (star >= 0)
        return name.size() >= star && name.left(star).compare(pattern.left(star), Qt::CaseInsensitive) == 0;
    return name.compare(pattern, Qt::CaseInsensitive) == 0;
}

void Decompress::corrupted(const QString& archive)
{
    if (m_errorText.isEmpty())
        m_errorText = QStringLiteral("Failed to extract.\nThe file %1 is corrupted. Try to download again.").arg(archive);
}

bool Decompress::writeEntry(void* zip, const QString& path, qint64& written)
{
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_errorText = file.errorString();
        unzCloseCurrentFile(zip);
        return false;
    }
    file.setPermissions(FilePermissions);
    std::array<char, ChunkSize> buffer;
    int got = 0;
    while ((got = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()))) > 0) {
        written += got;
        if (written > m_maxBytes) {
            m_errorText = QStringLiteral("The archive unpacks to more than %1 bytes.").arg(m_maxBytes);
            break;
        }
        if (file.write(buffer.data(), got) != got) {
            m_errorText = file.errorString();
            break;
        }
    }
    const bool complete = got == 0 && unzCloseCurrentFile(zip) == UNZ_OK;
    if (got != 0)
        unzCloseCurrentFile(zip);
    file.close();
    if (!complete)
        file.remove();
    return complete;
}

bool Decompress::walk(const QString& archive, const QString& folder, QStringList& list, Walk mode, const QString& pattern)
{
    m_errorText.clear();
    ZipReader zip(archive);
    if (zip.handle() == nullptr) {
        corrupted(archive);
        return false;
    }
    const int total = zip.entryCount();
    if (total > m_maxEntries) {
        m_errorText = QStringLiteral("The archive has more than %1 entries.").arg(m_maxEntries);
        return false;
    }
    if (mode == Walk::All)
        emit progress(0, total);
    qint64 written = 0;
    bool found = false;
    int done = 0;
    for (int status = unzGoToFirstFile(zip.handle()); status == UNZ_OK && !m_stop; status = unzGoToNextFile(zip.handle())) {
        QString name;
        QString path;
        if (!zip.currentName(name)) {
            corrupted(archive);
            return false;
        }
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!safeEntryPath(folder, name, path)) {
            m_errorText = QStringLiteral("The archive names a file outside its folder: %1").arg(name);
            return false;
        }
        const QString relative = QDir(folder).relativeFilePath(path) + (name.endsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString());
        if (!makeParentDirs(folder, relative)) {
            m_errorText = QStringLiteral("Could not create directory.");
            return false;
        }
        ++done;
        if (name.endsWith(QLatin1Char('/'))) {
            if (mode == Walk::All)
                emit progress(done, total);
            continue;
        }
        const bool wanted = mode == Walk::All || (mode == Walk::FirstMatch ? matchesPattern(name, pattern) : name == pattern);
        if (!wanted)
            continue;
        if (!writeEntry(zip.handle(), path, written)) {
            corrupted(archive);
            return false;
        }
        list.push_back(path);
        if (mode != Walk::All) {
            found = QFileInfo(path).size() > 0;
            if (!found) {
                QFile::remove(path);
                list.removeLast();
            }
            break;
        }
        emit progress(done, total);
    }
    const bool succeeded = !m_stop && (mode == Walk::All ? done == total : found);
    if (!succeeded)
        corrupted(archive);
    return succeeded;
}

bool Decompress::extractMatching(const QString& archive, const QString& folder, QStringList& list, const QString& pattern)
{
    return walk(archive, folder, list, Walk::FirstMatch, pattern);
}

bool Decompress::extractAll(const QString& archive, const QString& folder, QStringList& list)
{
    const bool done = walk(archive, folder, list, Walk::All, QString());
    if (!done)
        list.clear();
    return done;
}

QStringList Decompress::entryNames(const QString& archivePath)
{
    QStringList names;
    ZipReader zip(archivePath);
    if (zip.handle() == nullptr || zip.entryCount() > m_maxEntries)
        return names;
    for (int status = unzGoToFirstFile(zip.handle()); status == UNZ_OK; status = unzGoToNextFile(zip.handle())) {
        QString name;
        QString path;
        if (zip.currentName(name) && !name.endsWith(QLatin1Char('/')) && safeEntryPath(QStringLiteral("/served"), name, path))
            names.push_back(name.replace(QLatin1Char('\\'), QLatin1Char('/')));
    }
    return names;
}

bool Decompress::extract(const QString& archivePath, const QString& name, const QString& folder)
{
    QStringList list;
    return walk(archivePath, folder, list, Walk::OneName, name);
}

#pragma once

#include "net/TftpArchive.h"

#include <QList>
#include <QObject>
#include <QString>

class QFile;

// Unpacks firmware update archives (ZIP) into a folder. Every entry name is decoded by
// the archive's UTF-8 flag and split on "/" (backslashes count as "/"); a name that is
// absolute, names a drive, climbs with ".." or would resolve outside the folder is
// refused, so that nothing is written outside it. Files get no execute bits, and the
// entries and bytes one archive may unpack are capped. For the TFTP server it lists an
// archive's entries and unpacks one on request.
class Decompress : public QObject, public crewlink::TftpArchive {
    Q_OBJECT
public:
    static constexpr int MaxEntries = 4096;
    static constexpr qint64 MaxTotalBytes = qint64(1) << 30;

    explicit Decompress(QObject* parent = nullptr);

    // The path inside the folder that the entry name denotes; false for a refused name.
    static bool safeEntryPath(const QString& folder, const QString& entryName, QString& path);
    // The entry name as the archive stores it: UTF-8 when the flag says so, else CP437.
    static QString decodeEntryName(const QByteArray& raw, bool utf8Flag);
    // Creates the folders of the relative path below the base.
    static bool makeParentDirs(const QString& base, const QString& relativePath);
    // Whether the entry name matches the pattern ("updater_contents*.xml", "*.bin", ...).
    static bool matchesPattern(const QString& name, const QString& pattern);

    // The first entry matching the pattern, written to the folder; its path goes to the list.
    bool extractMatching(const QString& archive, const QString& folder, QStringList& list, const QString& pattern);
    // Every entry; the paths go to the list, which is emptied on failure.
    bool extractAll(const QString& archive, const QString& folder, QStringList& list);

    QString errorText() const { return m_errorText; }
    void stop() { m_stop = true; }
    // Caps for tests; the defaults are MaxEntries and MaxTotalBytes.
    void setLimits(int entries, qint64 bytes);

    QStringList entryNames(const QString& archivePath) override;
    bool extract(const QString& archivePath, const QString& name, const QString& folder) override;

signals:
    void progress(int unzipped, int total);

private:
    enum class Walk { All,
        FirstMatch,
        OneName };
    bool walk(const QString& archive, const QString& folder, QStringList& list, Walk mode, const QString& pattern);
    bool writeEntry(void* zip, const QString& path, qint64& written);
    void corrupted(const QString& archive);

    QString m_errorText;
    bool m_stop = false;
    int m_maxEntries = MaxEntries;
    qint64 m_maxBytes = MaxTotalBytes;
};

#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <map>
#include <mutex>
#include <optional>

// The LED calibration data that the console units (master unit, model 16; fader unit,
// model 48) report, kept as opaque bytes in memory and, once saved, one file per unit in
// the folder given at construction: "jmx100_ledcal_" or "jlx100_ledcal_", the low 24 bits
// of the unit's MAC as 6 lower-case hex digits, ".bin". Units are told apart by their
// calibration key, the low 40 bits of the device id (MAC low 24 bits, then the model id),
// so units whose MACs differ only above that share a key and a file. Every operation holds
// the store's lock: store runs on session threads, save on the main thread.
class LedCalibration : public QObject {
    Q_OBJECT

public:
    // The most a unit reports (a 16-bit length); a larger file, or one that is no regular
    // file, is skipped.
    static constexpr qint64 MaxFileBytes = 0xFFFF;

    explicit LedCalibration(QString folder);

    // Reads every calibration file of the folder again, replacing what was kept; unreadable
    // and foreign files are skipped (with a warning when a file is refused). True.
    bool loadAll();
    // Keeps the data of the unit (models 16 and 48 only) and, with post and a target, posts
    // a LedCalibrationEvent to the target. Answers the changed flag: 0 for data identical to
    // the kept data, else 1 (also when nothing was kept: no id, no data, another model).
    int store(QObject* target, quint64 deviceId, const char* data, int length, bool post);
    // Writes the unit's kept data to a new file that then replaces the unit's file, so that
    // a failed or interrupted save leaves the old file whole. False (with a warning) when the
    // write or the replacement failed, or when the load refused the unit's file (it is left
    // as it is); true, also without an entry.
    bool save(quint64 deviceId);
    // The full path of the unit's calibration file; none for models without one.
    std::optional<QString> fileNameFor(quint64 deviceId) const;
    // The calibration key a file name stands for; none for names of neither prefix.
    static std::optional<quint64> keyFromFileName(const QString& fileName);
    // The names of the files the last loadAll found.
    QStringList fileNames() const;

private:
    struct Entry {
        QString path;
        QByteArray data;
    };

    std::optional<QString> pathFor(quint64 deviceId) const;

    const QString m_folder;
    mutable std::mutex m_lock;
    QStringList m_fileNames;
    std::map<quint64, Entry> m_entries;
};

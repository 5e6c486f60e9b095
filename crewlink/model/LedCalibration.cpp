#include "model/LedCalibration.h"
#include "model/LedCalibrationEvent.h"
#include "model/RegularFile.h"
#include "net/HandedOffEvent.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr quint16 MasterUnitModel = 16;
constexpr quint16 FaderUnitModel = 48;
constexpr quint64 KeyMask = 0xFF'FFFF'FFFFull;
constexpr int ModelBits = 16;
constexpr int MacDigits = 6;
constexpr quint64 MacDigitsMask = 0xFF'FFFFull;
const QLatin1String FaderUnitPrefix("jlx100_ledcal_");
const QLatin1String MasterUnitPrefix("jmx100_ledcal_");
const QLatin1String FileSuffix(".bin");

quint64 keyOf(quint64 deviceId)
{
    return deviceId & KeyMask;
}

} // namespace

LedCalibration::LedCalibration(QString folder)
    : m_folder(std::move(folder))
{
}

bool LedCalibration::loadAll()
{
    std::lock_guard locker(m_lock);
    m_fileNames.clear();
    const QDir folder(m_folder);
    for (const QString& name : folder.entryList(QDir::Files)) {
        const bool isBin = QFileInfo(name).suffix().compare(QLatin1String("bin"), Qt::CaseInsensitive) == 0;
        if (isBin && (name.contains(FaderUnitPrefix) || name.contains(MasterUnitPrefix)))
            m_fileNames.append(name);
    }
    m_entries.clear();
    for (const QString& name : std::as_const(m_fileNames)) {
        const std::optional<quint64> key = keyFromFileName(name);
        if (!key)
            continue;
        const QString path = folder.filePath(name);
        QByteArray data;
        QString error;
        if (!RegularFile::read(path, MaxFileBytes, &data, &error)) {
            qWarning().noquote() << error;
            continue;
        }
        m_entries[*key] = { path, std::move(data) };
    }
    return true;
}

int LedCalibration::store(QObject* target, quint64 deviceId, const char* data, int length, bool post)
{
    std::lock_guard locker(m_lock);
    if (deviceId == 0 || data == nullptr || length <= 0)
        return 1;
    const QByteArray bytes(data, length);
    int changed = 1;
    const auto entry = m_entries.find(keyOf(deviceId));
    if (entry == m_entries.end()) {
        if (const std::optional<QString> path = pathFor(deviceId))
            m_entries[keyOf(deviceId)] = { *path, bytes };
    } else if (entry->second.data == bytes) {
        changed = 0;
    } else {
        entry->second.data = bytes;
    }
    if (post && target != nullptr)
        postHandedOffEvent(target, new LedCalibrationEvent(deviceId, changed));
    return changed;
}

bool LedCalibration::save(quint64 deviceId)
{
    std::lock_guard locker(m_lock);
    const auto entry = m_entries.find(keyOf(deviceId));
    if (entry == m_entries.end())
        return true;
    QString error;
    if (!RegularFile::mayReplace(entry->second.path, &error)) {
        qWarning().noquote() << error;
        return false;
    }
    // The old file stays whole until the new one is complete and takes its name.
    QSaveFile file(entry->second.path);
    if (!file.open(QIODevice::WriteOnly) || file.write(entry->second.data) != entry->second.data.size()
        || !file.commit()) {
        qWarning().noquote() << QStringLiteral("Cannot save %1: %2").arg(entry->second.path, file.errorString());
        return false;
    }
    return true;
}

std::optional<QString> LedCalibration::fileNameFor(quint64 deviceId) const
{
    std::lock_guard locker(m_lock);
    return pathFor(deviceId);
}

std::optional<quint64> LedCalibration::keyFromFileName(const QString& fileName)
{
    QString name = fileName;
    if (name.contains(QLatin1String("bin"), Qt::CaseInsensitive))
        name.chop(FileSuffix.size());
    const quint64 digits = name.right(MacDigits).toULongLong(nullptr, 16);
    if (name.contains(FaderUnitPrefix))
        return (digits << ModelBits) + FaderUnitModel;
    if (name.contains(MasterUnitPrefix))
        return (digits << ModelBits) + MasterUnitModel;
    return std::nullopt;
}

QStringList LedCalibration::fileNames() const
{
    std::lock_guard locker(m_lock);
    return m_fileNames;
}

std::optional<QString> LedCalibration::pathFor(quint64 deviceId) const
{
    const quint16 model = quint16(deviceId);
    const QLatin1String prefix = model == FaderUnitModel ? FaderUnitPrefix : MasterUnitPrefix;
    if (model != FaderUnitModel && model != MasterUnitModel)
        return std::nullopt;
    const QString digits = QStringLiteral("%1").arg((deviceId >> ModelBits) & MacDigitsMask, MacDigits, 16, QLatin1Char('0'));
    return m_folder + QLatin1Char('/') + prefix + digits + FileSuffix;
}

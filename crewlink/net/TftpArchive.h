#pragma once

#include <QString>
#include <QStringList>

namespace crewlink {

// Reads an update archive for the TFTP server: the names it lists and the extraction
// of one entry into a folder.
class TftpArchive {
public:
    virtual QStringList entryNames(const QString& archivePath) = 0;
    virtual bool extract(const QString& archivePath, const QString& name, const QString& folder) = 0;

protected:
    ~TftpArchive() = default;
};

} // namespace crewlink

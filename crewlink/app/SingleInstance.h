#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// Keeps one running instance per installed executable: a lock file in the user's runtime
// folder named after the executable's path. Two copies in different folders run side
// by side; two starts of the same copy do not.
class SingleInstance {
public:
    explicit SingleInstance(const QString& executablePath);

    // The executable's canonical path in lower case without separators.
    static QString instanceName(const QString& executablePath);

    // True when this is the first instance; it then holds the lock until destroyed.
    bool acquire();
    QString lockFilePath() const { return m_lockFilePath; }

private:
    QString m_lockFilePath;
    std::unique_ptr<QLockFile> m_lockFile;
};

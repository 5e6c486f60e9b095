#pragma once

#include <QByteArray>
#include <QString>

// Keeps a secret unreadable in the settings file: it is sealed with a per-user random
// key kept in a file only the user may read, and written as Base64.
class PassCodeProtector {
public:
    // The key file; created with 32 random bytes and mode 0600 when missing.
    explicit PassCodeProtector(QString keyFilePath);

    // Base64 of the sealed text; empty when no key is available.
    QString protect(const QString& plain) const;
    // The plain text; empty when the value is not one this user's key sealed.
    QString unprotect(const QString& sealed) const;

private:
    QByteArray key() const;

    QString m_keyFilePath;
};

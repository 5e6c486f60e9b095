#include "model/PassCodeProtector.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace {

constexpr int KeySize = 32;
constexpr int NonceSize = 16;
constexpr int TagSize = 32;

QByteArray hmac(const QByteArray& key, const QByteArray& data)
{
    return QMessageAuthenticationCode::hash(data, key, QCryptographicHash::Sha256);
}

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), count / 4);
    return bytes;
}

// XOR with a keystream of HMAC blocks over the nonce and a block counter.
QByteArray applyKeystream(const QByteArray& key, const QByteArray& nonce, QByteArray data)
{
    for (int block = 0; block * TagSize < data.size(); ++block) {
        const QByteArray stream = hmac(key, nonce + QByteArray::number(block));
        for (int i = 0; i < TagSize && block * TagSize + i < data.size(); ++i)
            data[block * TagSize + i] = char(data[block * TagSize + i] ^ stream[i]);
    }
    return data;
}

}

PassCodeProtector::PassCodeProtector(QString keyFilePath)
    : m_keyFilePath(std::move(keyFilePath))
{
}

QByteArray PassCodeProtector::key() const
{
    QFile file(m_keyFilePath);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray stored = file.read(KeySize + 1);
        return stored.size() == KeySize ? stored : QByteArray();
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return {};
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray fresh = randomBytes(KeySize);
    if (file.write(fresh) != KeySize || !file.flush()) {
        file.remove();
        return {};
    }
    return fresh;
}

QString PassCodeProtector::protect(const QString& plain) const
{
    const QByteArray secret = key();
    if (secret.isEmpty())
        return {};
    const QByteArray nonce = randomBytes(NonceSize);
    const QByteArray sealed = nonce + applyKeystream(secret, nonce, plain.toUtf8());
    return QString::fromLatin1((sealed + hmac(secret, sealed)).toBase64());
}

QString PassCodeProtector::unprotect(const QString& text) const
{
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    const QByteArray secret = key();
    if (secret.isEmpty() || bytes.size() < NonceSize + TagSize)
        return {};
    const QByteArray sealed = bytes.left(bytes.size() - TagSize);
    if (hmac(secret, sealed) != bytes.right(TagSize))
        return {};
    return QString::fromUtf8(applyKeystream(secret, sealed.left(NonceSize), sealed.mid(NonceSize)));
}

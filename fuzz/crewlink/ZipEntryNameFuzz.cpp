// The check of a firmware archive's entry names: the first byte says whether the name
// carries the UTF-8 flag, the rest is the stored name. An accepted name must resolve to
// a path inside the extraction folder.
#include "model/Decompress.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray raw(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1));
    const QString name = Decompress::decodeEntryName(raw, (data[0] & 1) != 0);
    const QString folder = QStringLiteral("/srv/extract");
    QString path;
    if (!Decompress::safeEntryPath(folder, name, path))
        return 0;
    if (!path.startsWith(folder + QLatin1Char('/')) || path.contains(QStringLiteral("/../")) || QDir::cleanPath(path) != path)
        std::abort();
    return 0;
}

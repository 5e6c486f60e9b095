// The setup-data reader of the units' replies: the first bytes up to a line break are the
// path, the rest the setup_data text.
#include "crewlink/net/SetupXmlReader.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const int split = input.indexOf('\n');
    const QString path = split < 0 ? QStringLiteral("jmx-100/setup_data") : QString::fromLatin1(input.left(split));
    crewlink::SetupValues values;
    const bool stored = crewlink::readSetupXml(input.mid(split + 1), path, &values);
    if (stored == values.isEmpty())
        std::abort();
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        if (value->first.isEmpty())
            std::abort();
    }
    return 0;
}

#include "crewlink/net/SetupXmlReader.h"

#include <QStringList>
#include <QXmlStreamReader>

namespace crewlink {

namespace {

// Reads to the next start element at this level named as the segment; the others are
// skipped whole. False at the end of the text or on an error.
bool findChild(QXmlStreamReader& reader, const QString& segment)
{
    while (reader.readNextStartElement()) {
        if (reader.name() == segment)
            return true;
        reader.skipCurrentElement();
    }
    return false;
}

}

bool readSetupXml(const QByteArray& text, const QString& path, SetupValues* values)
{
    if (values == nullptr)
        return false;
    QXmlStreamReader reader(text);
    for (const QString& segment : path.split(QLatin1Char('/'))) {
        if (!findChild(reader, segment))
            return false;
    }
    bool stored = false;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString value = attributes.value(QStringLiteral("value")).toString();
        if (value.isEmpty())
            continue;
        values->insert(reader.name().toString(), qMakePair(value, attributes.value(QStringLiteral("unit")).toString()));
        stored = true;
    }
    return stored;
}

} // namespace crewlink

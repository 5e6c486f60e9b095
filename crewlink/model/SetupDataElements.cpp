#include "model/SetupDataElements.h"

const char* const OffOnOptions[2] = { "off", "on" };

QString valueElement(const QString& key, const QString& value)
{
    return QLatin1Char('<') + key + QLatin1String(" value=\"") + value + QLatin1String("\"/>");
}

QString makeValueElement(const QString& key, const char* const* options, int count, int index)
{
    if (index < 0)
        return key;
    if (index >= count)
        return {};
    return valueElement(key, QString::fromLatin1(options[index]));
}

int indexOfOption(const char* const* options, int count, const QString& text)
{
    for (int i = 0; i < count; ++i) {
        if (text.compare(QLatin1String(options[i]), Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}

QString attributeEnvelope()
{
    return QStringLiteral("<attribute><format_version><version value=\"1.00\" /></format_version></attribute>");
}

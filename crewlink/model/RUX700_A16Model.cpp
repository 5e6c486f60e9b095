#include "model/RUX700_A16Model.h"

#include "model/SetupDataElements.h"

namespace {

const char* const InputGains[2] = { "+4dBu", "-10dBV" };

}

RUX700_A16Model::RUX700_A16Model()
    : RUX700_A16Model(81, "rux700-a16", { 0, 0, 16, 16 })
{
}

RUX700_A16Model::RUX700_A16Model(quint16 modelId, const char* modelText, Channels channels)
    : RUX700_D16Model(modelId, QStringLiteral(":/images/tq16d.png"), modelText, channels)
{
}

double RUX700_A16Model::trimValue(const QString& text) const
{
    return text.toDouble();
}

QString RUX700_A16Model::trimElement(int channel, bool isInput, double value) const
{
    const QString key = QStringLiteral("%1%2").arg(QLatin1String(isInput ? "input_trim" : "output_trim")).arg(channel + 1);
    if (value < -1.0)
        return key;
    return valueElement(key, QString::number(value, 'g', 2));
}

int RUX700_A16Model::inputGainIndex(const QString& text) const
{
    return indexOfOption(InputGains, 2, text);
}

QString RUX700_A16Model::inputGainElement(int channel, int index) const
{
    return makeValueElement(QStringLiteral("input_gain%1").arg(channel / 2 + 1), InputGains, 2, index);
}

QString RUX700_A16Model::setupDataBody() const
{
    QString body = RUX700_D16Model::setupDataBody();
    for (int i = 1; i <= analogInputCount() / 2; ++i)
        body += QStringLiteral("<input_gain%1 />").arg(i);
    return body;
}

#include "model/Vamo64_DModel.h"

#include "model/SetupDataElements.h"

namespace {

const char* const Vamo64ClockSources[3] = { "Dante", "BNC", "MADI" };

struct Setting {
    const char* key;
    const char* const* options;
    int count;
};

const char* const InClockSources[2] = { "MADI", "WCLK" };
const char* const OutClockSources[2] = { "Input", "WCLK" };
const char* const FsRates[3] = { "1", "2", "4" };
const char* const OutFrames[3] = { "Same as Input", "48k", "96k" };
const char* const OutChannels[3] = { "Same as Input", "64", "56" };
const char* const StatusInFrames[3] = { "48k", "96k", "No Input" };
const char* const StatusInChannels[3] = { "64", "56", "No Input" };
const char* const StatusInFs[2] = { "44.1k", "48k" };
const char* const StatusOutFrames[3] = { "48k", "96k", "No Output" };
const char* const StatusOutChannels[3] = { "64", "56", "No Output" };

const Setting Settings[] = {
    { "src", OffOnOptions, 2 },
    { "src_in_clksrc", InClockSources, 2 },
    { "src_out_clksrc", OutClockSources, 2 },
    { "madi_fs_rate", FsRates, 3 },
    { "madi_out_frame", OutFrames, 3 },
    { "madi_out_ch", OutChannels, 3 },
    { "panel_lock", OffOnOptions, 2 },
    { "madi_sts_in_frame", StatusInFrames, 3 },
    { "madi_sts_in_ch", StatusInChannels, 3 },
    { "madi_sts_in_fs", StatusInFs, 2 },
    { "madi_sts_out_frame", StatusOutFrames, 3 },
    { "madi_sts_out_ch", StatusOutChannels, 3 },
};

const Setting* findSetting(const QString& key)
{
    for (const Setting& setting : Settings) {
        if (key == QLatin1String(setting.key))
            return &setting;
    }
    return nullptr;
}

}

Vamo64_DModel::Vamo64_DModel()
    : RUX700_D16Model(83, QStringLiteral(":/images/vamo64d.png"), "rux700-d16", { 16, 16, 0, 0 })
{
}

int Vamo64_DModel::clockSourceIndex(const QString& text) const
{
    return indexOfOption(Vamo64ClockSources, 3, text);
}

QString Vamo64_DModel::clockSourceElement(int index) const
{
    return makeValueElement(QStringLiteral("clock_source"), Vamo64ClockSources, 3, index);
}

QString Vamo64_DModel::settingElement(const QString& key, int index) const
{
    const Setting* setting = findSetting(key);
    Q_ASSERT(setting != nullptr);
    return makeValueElement(key, setting->options, setting->count, index);
}

int Vamo64_DModel::settingIndex(const QString& key, const QString& text) const
{
    const Setting* setting = findSetting(key);
    Q_ASSERT(setting != nullptr);
    return indexOfOption(setting->options, setting->count, text);
}

QString Vamo64_DModel::setupDataTemplate(const QString& body) const
{
    const QString content = body.isEmpty()
        ? QStringLiteral("<fs /><clock_source /><src /><src_in_clksrc /><src_out_clksrc /><madi_fs_rate />"
                         "<madi_sts_in_frame /><madi_sts_in_ch /><madi_sts_in_fs /><madi_sts_out_frame />"
                         "<madi_sts_out_ch /><madi_out_frame /><madi_out_ch /><panel_lock />")
        : body;
    return QStringLiteral("<vamo64-d>") + attributeEnvelope() + QStringLiteral("<setup_data><mixer>") + content
        + QStringLiteral("</mixer></setup_data></vamo64-d>");
}

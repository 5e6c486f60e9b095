#pragma once

#include "model/RUX700_D16Model.h"

// The MADI and Dante interface. It names its requests with the RUX700-D16's model text.
class Vamo64_DModel final : public RUX700_D16Model {
public:
    Vamo64_DModel();

    int clockSourceIndex(const QString& text) const override;
    QString clockSourceElement(int index) const override;
    QString setupDataPath() const override { return QStringLiteral("vamo64-d/setup_data/mixer"); }
    QString setupDataTemplate(const QString& body) const override;

    // Its own settings by key ("src", "madi_fs_rate", "madi_sts_in_frame" ...): the value
    // element of an option (the key alone for index < 0) and the index of an option text.
    QString settingElement(const QString& key, int index) const;
    int settingIndex(const QString& key, const QString& text) const;
};

#pragma once

#include "model/RUX700_D16Model.h"

// The I/O rack with 16 analog channels: input trims, output trims and input gains.
class RUX700_A16Model : public RUX700_D16Model {
public:
    RUX700_A16Model();

    double trimValue(const QString& text) const;
    // The key alone when value < -1.0, else the element with the value.
    QString trimElement(int channel, bool isInput, double value) const;
    int inputGainIndex(const QString& text) const;
    QString inputGainElement(int channel, int index) const;

    QString setupDataBody() const override;

protected:
    RUX700_A16Model(quint16 modelId, const char* modelText, Channels channels);
};

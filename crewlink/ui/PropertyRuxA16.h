#pragma once

#include "model/RUX700_A16Model.h"
#include "ui/PropertyRuxPage.h"
#include "ui/Ui_PropertyRuxA16.h"

#include <QTableWidgetItem>

// The page of the I/O rack with 16 analog channels (model 81): word
// clock source, the input level of each channel pair, the input and output trim of each
// channel.
class PropertyRuxA16 : public PropertyRuxPage, public Ui::PropertyRuxA16 {
    Q_OBJECT
public:
    explicit PropertyRuxA16(QWidget* parent);

public slots:
    void updateWordClockSource(int index);
    void updateAnalogInput1_8(int row, int column);
    void updateAnalogOutput1_8(int row, int column);
    void updateAnalogInput9_16(int row, int column);
    void updateAnalogOutput9_16(int row, int column);

protected:
    QString setupDataPath() const override { return m_model.setupDataPath(); }
    QString setupDataTemplate(const QString& body) const override { return m_model.setupDataTemplate(body); }
    void fill(const crewlink::SetupValues& values) override;

private:
    void writeInput(int row, int column, int firstChannel);
    void writeOutput(int row, int column, int firstChannel);

    const RUX700_A16Model m_model;
    QTableWidgetItem m_level[8];
    QTableWidgetItem m_inputTrim[16];
    QTableWidgetItem m_outputTrim[16];
};

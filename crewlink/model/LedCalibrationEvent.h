#pragma once

#include <QEvent>

// Posted by the LED calibration store to the main window when a console unit reported
// its calibration data: changed is 1 when the kept data is new or differs, so that the
// main window writes the unit's file, and 0 when the report was identical.
class LedCalibrationEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(1011);

    LedCalibrationEvent(quint64 deviceId, int changed)
        : QEvent(kType)
        , deviceId(deviceId)
        , changed(changed)
    {
    }

    const quint64 deviceId;
    const int changed;
};

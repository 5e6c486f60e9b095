#pragma once

#include <QEvent>

namespace crewlink {

// Posted to the main window when a unit asks for its property pages to open.
class OpenPropertyEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(1006);

    explicit OpenPropertyEvent(quint64 unitId)
        : QEvent(kType)
        , unitId(unitId)
    {
    }

    const quint64 unitId;
};

} // namespace crewlink

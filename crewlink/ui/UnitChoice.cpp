#include "ui/UnitChoice.h"

void UnitChoice::registerType()
{
    static const int id = qRegisterMetaType<UnitChoice>("MyVariant");
    Q_UNUSED(id);
}

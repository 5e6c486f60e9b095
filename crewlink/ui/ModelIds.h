#pragma once

#include <QtGlobal>

// The model ids the tables treat apart.
namespace ModelIds {

constexpr quint16 Korvel = 2;
constexpr quint16 MasterUnit = 16;
constexpr quint16 FaderUnit = 48;
constexpr quint16 RuxD16 = 80;
constexpr quint16 RuxA16 = 81;
constexpr quint16 RuxA8D8 = 82;
constexpr quint16 Vamo64D = 83;

}

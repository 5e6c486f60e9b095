#pragma once

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRect>
#include <QTableWidget>

// The pieces the I/O rack page forms are built of, at fixed positions as the form
// designer places them.
namespace RuxForm {

inline QString text(const char* source)
{
    return QCoreApplication::translate("PropertyRux", source);
}

template<typename Widget>
Widget* place(Widget* widget, const char* name, const QRect& geometry)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

inline QLabel* label(QWidget* parent, const char* name, const char* caption, const QRect& geometry)
{
    return place(new QLabel(text(caption), parent), name, geometry);
}

inline QGroupBox* group(QWidget* parent, const char* name, const char* title, const QRect& geometry)
{
    return place(new QGroupBox(text(title), parent), name, geometry);
}

// The page widget itself: "Arial", its title, its fixed size.
inline void page(QWidget* widget, const char* name, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setFixedSize(width, height);
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    widget->setFont(font);
    widget->setWindowTitle(text("Crew Link"));
}

// Geometry shared by the forms: the word clock row, the analog block (an input table of
// two rows above an output table of one) and the digital block (dual wire and head-amp
// selectors above an input table of one row).
inline constexpr QRect WordClockLabel { 20, 30, 131, 20 };
inline constexpr QRect WordClockSelector { 160, 29, 161, 22 };
inline constexpr QRect InputLabel { 15, 22, 100, 16 };
inline constexpr QRect AnalogInputTable { 15, 40, 532, 92 };
inline constexpr QRect OutputLabel { 15, 140, 100, 16 };
inline constexpr QRect OutputTable { 15, 158, 532, 60 };
inline constexpr int AnalogBlockHeight = 235;
inline constexpr QRect DualWireLabel { 15, 25, 81, 16 };
inline constexpr QRect DualWireSelector { 100, 22, 81, 22 };
inline constexpr QRect HeadAmpLabel { 220, 25, 61, 16 };
inline constexpr QRect HeadAmpSelector { 280, 22, 81, 22 };
inline constexpr QRect DigitalInputLabel { 15, 60, 100, 16 };
inline constexpr QRect DigitalInputTable { 15, 78, 532, 60 };
inline constexpr int DigitalBlockHeight = 150;
inline constexpr int BlockLeft = 10;
inline constexpr int BlockWidth = 561;
inline constexpr int FirstBlockTop = 70;
inline constexpr int BlockGap = 10;

} // namespace RuxForm

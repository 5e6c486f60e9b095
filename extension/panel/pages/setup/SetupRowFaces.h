#pragma once

#include "extension/panel/pages/setup/SetupTabView.h"
#include "extension/settings/console/IKIV_NumericPad.h"
#include "extension/settings/console/IKIV_SetupItem.h"

#include "base/core/object/OPtr.h"

// How the setup tabs' rows read and write their items, one pair per kind of item interface:
// a number in a range (a list row takes it as its entry's index), an on/off flag (a list row
// of "Off", "On") and the numeric pad's input mode. Each answers nothing without the
// interface; a value outside the item's range is the item's to refuse and is never narrowed
// into the item's value type, where it could wrap into the range.
namespace SetupRowFaces {

// The item's interface of the row, or null; an item that tells its kind only of the row's.
template<class Face>
Quillmark::OPtr<Face> rowFace(kiv_setup::IKIV_SetupItem* item, Quillmark::int32 kind)
{
    Quillmark::OPtr<Face> face = Quillmark::adoptRef(Quillmark::queryInterfaceOf<Face>(item));
    if constexpr (requires(Face & f) { f.getKind(); }) {
        if (face && face->getKind() != kind)
            return nullptr;
    }
    return face;
}

template<class Face>
bool readRange(kiv_setup::IKIV_SetupItem* item, Quillmark::int32 kind, SetupTabView::Reading& reading)
{
    Quillmark::OPtr<Face> face = rowFace<Face>(item, kind);
    if (!face)
        return false;
    reading.value = Quillmark::int32(face->getValue());
    reading.defaultValue = Quillmark::int32(face->getDefaultValue());
    reading.minimum = Quillmark::int32(face->getMinValue());
    reading.maximum = Quillmark::int32(face->getMaxValue());
    return true;
}

template<class Face>
void writeRange(kiv_setup::IKIV_SetupItem* item, Quillmark::int32 kind, Quillmark::int32 value)
{
    Quillmark::OPtr<Face> face = rowFace<Face>(item, kind);
    if (!face || value < Quillmark::int32(face->getMinValue()) || value > Quillmark::int32(face->getMaxValue()))
        return;
    face->setValue(typename Face::Value(value));
}

// A flag reads as 1 when true, else 0; any value but 0 writes true.
template<class Face>
bool readFlag(kiv_setup::IKIV_SetupItem* item, Quillmark::int32 kind, SetupTabView::Reading& reading)
{
    Quillmark::OPtr<Face> face = rowFace<Face>(item, kind);
    if (!face)
        return false;
    reading.value = face->getValue() ? 1 : 0;
    reading.defaultValue = face->getDefaultValue() ? 1 : 0;
    reading.minimum = 0;
    reading.maximum = 1;
    return true;
}

template<class Face>
void writeFlag(kiv_setup::IKIV_SetupItem* item, Quillmark::int32 kind, Quillmark::int32 value)
{
    if (Quillmark::OPtr<Face> face = rowFace<Face>(item, kind))
        face->setValue(value != 0 ? 1 : 0);
}

inline bool readInputMode(kiv_setup::IKIV_SetupItem* item, Quillmark::int32 kind, SetupTabView::Reading& reading)
{
    Quillmark::OPtr<kiv_setup::IKIV_NumericPad> face = rowFace<kiv_setup::IKIV_NumericPad>(item, kind);
    if (!face)
        return false;
    reading.value = face->getInputMode();
    reading.defaultValue = face->getDefaultInputMode();
    reading.minimum = face->getMinInputMode();
    reading.maximum = face->getMaxInputMode();
    return true;
}

inline void writeInputMode(kiv_setup::IKIV_SetupItem* item, Quillmark::int32 kind, Quillmark::int32 value)
{
    Quillmark::OPtr<kiv_setup::IKIV_NumericPad> face = rowFace<kiv_setup::IKIV_NumericPad>(item, kind);
    if (!face || value < face->getMinInputMode() || value > face->getMaxInputMode())
        return;
    face->setInputMode(Quillmark::uint8(value));
}

} // namespace SetupRowFaces

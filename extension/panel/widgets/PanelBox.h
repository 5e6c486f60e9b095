#pragma once

#include "ui/graphics/types/URect.h"

// A rectangle of the panel given as its left, top, width and height, the way the pages'
// layouts list their boxes.
inline Quillmark::URect panelBox(
    Quillmark::int32 left, Quillmark::int32 top, Quillmark::int32 width, Quillmark::int32 height)
{
    return Quillmark::URect(left, top, left + width, top + height);
}

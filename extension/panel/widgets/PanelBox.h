#pragma once

#include "ui/graphics/types/URect.h"

// A rectangle of the panel given as its left, top, width and height, the way the pages'
// layouts list their boxes.
inline Quillmark::URect panelBox(
    Quillmark::int32 left, Quillmark::int32 top, Quillmark::int32 width, Quillmark::int32 height)
{
    return Quillmark::URect(left, top, left + width, top + height);
}

// rect moved by dx and dy, as the parts of a row or box are placed from its top left corner.
inline Quillmark::Rect offsetRect(const Quillmark::Rect& rect, Quillmark::int32 dx, Quillmark::int32 dy)
{
    return Quillmark::Rect(rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy);
}

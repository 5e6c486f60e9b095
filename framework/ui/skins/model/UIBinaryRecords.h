#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class CmArray;
class FStreamer;
class Point;
class Rect;
class UColor;

// The small value records and the attribute list form that element kinds add to their
// binary form behind the base fields. Integers go through the streamer's byte order; an
// integer that cannot be read reads as 0, so the value reads answer true.
namespace UIBinaryRecords {

// Three int16: red, green, blue. Reading sets alpha to 0xFFFF.
bool readColor(FStreamer& stream, UColor& color);
bool writeColor(FStreamer& stream, const UColor& color);
// Four int32: left, top, right, bottom.
bool readRect(FStreamer& stream, Rect& rect);
bool writeRect(FStreamer& stream, const Rect& rect);
// Two int32: x, y (or width, height).
bool readPoint(FStreamer& stream, Point& point);
bool writePoint(FStreamer& stream, const Point& point);

// The item count, then name and value of every FXmlAttribute item as string records;
// false at the first record that fails.
bool writeAttributeList(FStreamer& stream, const CmArray& attributes);
// Appends the items of an attribute list form to attributes (which should own its
// items). False for a negative count, a count the stream cannot hold, or a record that
// fails; the items read before stay.
bool readAttributeList(FStreamer& stream, CmArray& attributes);

} // namespace UIBinaryRecords

} // namespace Quillmark

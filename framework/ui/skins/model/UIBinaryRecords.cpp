/*
 * Reads and writes colours, rectangles, points and attribute lists as plain sequences of integers
 * and string records. The value reads go through two helpers that turn a failed integer read into
 * 0, while the writers and the list functions stop at the first failure and answer false. The
 * records carry no tag or length of their own, so reader and writer must keep the same field
 * order.
 */
#include "ui/skins/model/UIBinaryRecords.h"

#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "base/core/streams/FStreamer.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "base/objects/text/CmString.h"
#include "ui/graphics/types/UColor.h"

#include <new>

namespace Quillmark::UIBinaryRecords {

namespace {

int16 readShortOrZero(FStreamer& stream)
{
    int16 value = 0;
    if (!stream.readInt16(value))
        return 0;
    return value;
}

int32 readIntOrZero(FStreamer& stream)
{
    int32 value = 0;
    if (!stream.readInt32(value))
        return 0;
    return value;
}

// The smallest item of an attribute list: two empty string records.
constexpr int64 kSmallestItem = 8;

} // namespace

bool readColor(FStreamer& stream, UColor& color)
{
    // The channels are unsigned but travel as int16: 0xFFFF is written as -1, and the cast turns
    // it back into 65535.
    const auto red = uint16(readShortOrZero(stream));
    const auto green = uint16(readShortOrZero(stream));
    const auto blue = uint16(readShortOrZero(stream));
    color.set(red, green, blue, 0xFFFF);
    return true;
}

bool writeColor(FStreamer& stream, const UColor& color)
{
    // Alpha is not written. A failure stops the chain, but channels written before it stay in the
    // stream.
    return stream.writeInt16(int16(color.getRed())) && stream.writeInt16(int16(color.getGreen()))
        && stream.writeInt16(int16(color.getBlue()));
}

bool readRect(FStreamer& stream, Rect& rect)
{
    rect.left = readIntOrZero(stream);
    rect.top = readIntOrZero(stream);
    rect.right = readIntOrZero(stream);
    rect.bottom = readIntOrZero(stream);
    return true;
}

bool writeRect(FStreamer& stream, const Rect& rect)
{
    return stream.writeInt32(rect.left) && stream.writeInt32(rect.top) && stream.writeInt32(rect.right)
        && stream.writeInt32(rect.bottom);
}

bool readPoint(FStreamer& stream, Point& point)
{
    point.x = readIntOrZero(stream);
    point.y = readIntOrZero(stream);
    return true;
}

bool writePoint(FStreamer& stream, const Point& point) { return stream.writeInt32(point.x) && stream.writeInt32(point.y); }

bool writeAttributeList(FStreamer& stream, const CmArray& attributes)
{
    if (!stream.writeInt32(attributes.count()))
        return false;
    for (CmObject* item : attributes) {
        // The cast is unchecked, so the array must hold nothing but FXmlAttribute items.
        const auto* attribute = static_cast<const FXmlAttribute*>(item);
        if (!CmString::writeStringToStreamer(attribute->name, stream)
            || !CmString::writeStringToStreamer(attribute->value, stream))
            return false;
    }
    return true;
}

bool readAttributeList(FStreamer& stream, CmArray& attributes)
{
    int32 count = 0;
    if (!stream.readInt32(count) || count < 0)
        return false;
    const int64 left = stream.bytesLeft();
    // Refuses an impossible count before anything is allocated: with 40 bytes left, 40 / 8 = 5
    // items fit and a count of 6 fails. A negative bytesLeft skips this test, and the loop then
    // ends at the first record that fails.
    if (left >= 0 && count > left / kSmallestItem)
        return false;
    for (int32 index = 0; index < count; ++index) {
        auto* attribute = new (std::nothrow) FXmlAttribute;
        if (!attribute)
            return false;
        if (!attribute->name.readFromStream(stream) || !attribute->value.readFromStream(stream)
            || !attributes.add(attribute)) {
            // The array has not taken the attribute when a read or add fails, so it is deleted
            // here; items added earlier belong to the array.
            delete attribute;
            return false;
        }
    }
    return true;
}

} // namespace Quillmark::UIBinaryRecords

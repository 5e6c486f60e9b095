#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "base/core/object/Types.h"

class KIV_Marker;
class KIV_Track;

namespace Quillmark {
class IValue;
class String;
} // namespace Quillmark

// The marker tab's places on the panel (right and bottom exclusive), its bitmaps and its
// timings, shared by the tab's sources.
namespace TransportMarkerGeometry {

using Quillmark::int32;
using Quillmark::Point;
using Quillmark::Rect;

inline constexpr Rect kMarkButton { 5, 43, 62, 75 };
inline constexpr Rect kTrackButton { 70, 49, 226, 83 };
inline constexpr Rect kTypeButton { 236, 49, 392, 83 };
inline constexpr Rect kSortButton { 403, 49, 559, 83 };
inline constexpr Rect kFunctionButton { 569, 49, 647, 82 };
inline constexpr Rect kScrollUpButton { 681, 50, 738, 82 };
inline constexpr Rect kScrollDownButton { 739, 50, 795, 82 };
inline constexpr Point kTrackPopupOrigin { 69, 86 };
inline constexpr Point kTypePopupOrigin { 235, 86 };
inline constexpr Point kSortPopupOrigin { 402, 86 };
inline constexpr Point kFunctionPopupOrigin { 412, 86 };
inline constexpr Rect kFunctionPopupAnchor { 570, 50, 646, 81 };
inline constexpr Rect kScrollBarArea { 796, 154, 800, 392 };
inline constexpr Rect kSelectRadio { 9, 422, 98, 480 };
inline constexpr Rect kLocateRadio { 108, 422, 197, 480 };
inline constexpr Rect kModeGroup { 9, 422, 197, 480 };

// The tool row's titles and values.
inline constexpr Rect kTrackTitle { 73, 49, 202, 63 };
inline constexpr Rect kTrackValue { 73, 63, 202, 82 };
inline constexpr Rect kTypeTitle { 239, 49, 368, 63 };
inline constexpr Rect kTypeValue { 239, 63, 368, 82 };
inline constexpr Rect kSortTitle { 406, 49, 535, 63 };
inline constexpr Rect kSortValue { 406, 63, 535, 82 };

// The timeline strip: its area, its bitmap's place and size, the flags' row and width.
inline constexpr Rect kStripArea { 8, 102, 792, 140 };
inline constexpr Point kStripOrigin { 10, 102 };
inline constexpr int32 kStripWidth = 780;
inline constexpr int32 kStripHeight = 38;
inline constexpr int32 kFlagWidth = 16;
inline constexpr int32 kFlagTop = 11;
inline constexpr int32 kBandBottom = 19;
inline constexpr int32 kArrowHalf = 5;

// The grid: its area, the cells' pitch and size, the scroll hint.
inline constexpr Rect kListArea { 8, 154, 792, 392 };
inline constexpr int32 kColumnPitch = 198;
inline constexpr int32 kRowPitch = 77;
inline constexpr int32 kCellWidth = 190;
inline constexpr int32 kCellHeight = 70;
inline constexpr int32 kCellTopGap = 7;
inline constexpr int32 kLastColumnStart = 791;
inline constexpr Point kScrollHint { 356, 167 };

// The touch and scroll rules.
inline constexpr int32 kStrokeStep = 20;
inline constexpr double kDragOverscroll = 0.25;
inline constexpr Quillmark::uint32 kFlingWindowMs = 300;
inline constexpr double kScrollShare = 0.25;
inline constexpr double kScrollRest = 0.01;
inline constexpr Quillmark::uint32 kSelectRedrawMs = 500;
inline constexpr int32 kDragModifier = 1;
inline constexpr int32 kExclusiveModifier = 4;

// The bitmaps the tab fetches, by their place in kBitmapNames.
enum Bitmap : int32 {
    kFlag,
    kFlagOn,
    kFlagEnd,
    kFlagEndOn,
    kLocateBar,
    kSelectArrow,
    kSelectOnOff,
    kSelectOnOn,
    kSelectOffOff,
    kSelectOffOn,
    kLoopSelectOnOff,
    kLoopSelectOnOn,
    kLoopSelectOffOff,
    kLoopSelectOffOn,
    kTrackOff,
    kTrackOn,
    kLoopOff,
    kLoopOn,
    kScrollArrow,
};
inline constexpr const Quillmark::char8* kBitmapNames[] { "trans_flag", "trans_flag_on", "trans_flag_end",
    "trans_flag_end_on", "trans_locate_bar", "trans_select_arrow", "trans_btn_track_select_on_off",
    "trans_btn_track_select_on_on", "trans_btn_track_select_off_off", "trans_btn_track_select_off_on",
    "trans_btn_track_loop_select_on_off", "trans_btn_track_loop_select_on_on", "trans_btn_track_loop_select_off_off",
    "trans_btn_track_loop_select_off_on", "trans_btn_track_off", "trans_btn_track_on", "trans_btn_track_loop_off",
    "trans_btn_track_loop_on", "scroll_arrow" };

// A time value's seconds: through its time face, else its float value.
double timeOf(Quillmark::IValue* value);
// Sets a time value to seconds, telling its dependents.
void setTimeOf(Quillmark::IValue* value, double seconds);
bool isCycle(const KIV_Marker& marker);
// The track's name; empty without a track or a name.
Quillmark::String nameOf(KIV_Track* track);

} // namespace TransportMarkerGeometry

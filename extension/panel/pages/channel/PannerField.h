#pragma once

#include "ui/graphics/types/UColor.h"

#include "base/core/geometry/Point.h"
#include "base/core/geometry/Rect.h"
#include "base/core/object/Types.h"

#include <array>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace Quillmark {
class UBitmap;
class UDrawDevice;
} // namespace Quillmark

// The field of the 3D surround panner: the dots of the panned signal's speakers by speaker
// layout, the mapping of field coordinates into a view, the projection that rotates, tilts
// and scales the signal image, the elevation shapes, and the four pictures drawn from them
// (the single view and the three two-view variants).
//
// Field coordinates u, v and heights z lie in -0.5..0.5: u grows to the right, v from the
// front (top of a view) to the rear, z from the ceiling (-0.5) to the floor (0.5). Every
// function is pure: a picture is drawn from the values it is handed, nothing is cached.
namespace PannerField {

// A dot of a speaker layout: x, y in -1..1 (-1 left or front) and its kind: 0 the first
// front speaker, 1 the last front speaker, 2 any other. kNoPosition marks a dot without a
// position (an ambisonic layout's omni channel).
struct Dot {
    double x;
    double y;
    Quillmark::int32 kind;
};
inline constexpr double kNoPosition = std::numeric_limits<double>::infinity();

// The dots of a speaker layout code (a host speaker mask); none for a code not in the table.
std::optional<std::span<const Dot>> speakerLayoutTable(Quillmark::uint64 code);

// The point of u, v in a mapping rectangle.
Quillmark::Point fieldPoint(const Quillmark::Rect& rect, double u, double v);

// The projection of the dot x, y of a signal centred at cu, cv, scaled by sA and sB and
// turned by the angles (radians); each is clamped to -0.5..0.5.
double projectX(double cu, double x, double y, double sA, double sB, double rot, double tiltY, double tiltX);
double projectY(double cv, double x, double y, double sA, double sB, double rot, double tiltY, double tiltX);
// The height of that dot around the source height zc, clamped to -0.5..0.5.
double projectZ(double zc, double x, double y, double sA, double sB, double tiltY, double tiltX);

// The elevation shapes by mode: 0 free, 1 wedge, 2 ceiling, 3 sphere, 4 cup, 5 tunnel,
// 6 half pipe, 7 ridge; any other mode is flat (0).
inline constexpr Quillmark::int32 kElevationModeCount = 8;
double elevationHeight(double u, double v, Quillmark::int32 mode);

// The colours of the two-view dots, object frames and source rings by dot kind; bypassed
// dots are grey.
Quillmark::UColor dotColour(Quillmark::int32 kind, bool bypass, double brightness);
Quillmark::UColor objectFrameColour(Quillmark::int32 kind, bool bypass);
Quillmark::UColor sourceRingColour(Quillmark::int32 kind, bool bypass);

// The areas of the views.
struct ViewGeometry {
    Quillmark::Rect clip;
    Quillmark::Rect mapping;
    Quillmark::Point centre;
    Quillmark::Rect veil;
};
inline constexpr ViewGeometry kSingleView { { 273, 105, 505, 337 }, { 278, 110, 500, 332 }, { 389, 221 },
    { 273, 105, 505, 337 } };
inline constexpr ViewGeometry kTopView { { 83, 125, 329, 370 }, { 95, 136, 317, 358 }, { 206, 247 },
    { 91, 132, 321, 362 } };
inline constexpr ViewGeometry kFrontView { { 378, 125, 624, 370 }, { 390, 136, 612, 358 }, { 501, 247 },
    { 386, 132, 616, 362 } };
// The area the single view redraws, and the area of both views.
inline constexpr Quillmark::Rect kSingleArea { 268, 100, 510, 342 };
inline constexpr Quillmark::Rect kTwoViewArea { 83, 125, 624, 370 };
// The perspective frames of the height variant's front view, near and far.
inline constexpr Quillmark::Rect kNearFrame { 390, 136, 612, 358 };
inline constexpr Quillmark::Rect kFarFrame { 427, 210, 575, 284 };
inline constexpr Quillmark::Point kTopImageAt { 94, 135 };
inline constexpr Quillmark::Point kFrontImageAt { 389, 135 };

// What a picture is drawn from: the panner's normalized values (none when the panner lacks
// the value; a scale counts only when available), its integers, and the two layouts.
struct Picture {
    std::optional<double> posX, posY, posZ;
    std::optional<double> scaleX, scaleY;
    std::optional<double> rotation, tiltY, tiltX;
    std::optional<double> centreDivergence, frontDivergence, frontRearDivergence, rearDivergence;
    std::optional<double> objectSize, distanceScale;
    std::optional<Quillmark::int32> elevationOn, elevationMode;
    bool objectModeOn = false;
    bool bypass = false;
    // The panned signal's own layout and the layout of the bus it feeds.
    Quillmark::uint64 signalLayout = 0;
    Quillmark::uint64 outputLayout = 0;
};

// The skin bitmaps of the two-view variants: the elevation images by mode, and the
// ambisonic top and rear images and their head images. Null ones are not drawn.
struct Bitmaps {
    std::array<Quillmark::UBitmap*, kElevationModeCount> elevation {};
    Quillmark::UBitmap* ambisonicTop = nullptr;
    Quillmark::UBitmap* ambisonicRear = nullptr;
    Quillmark::UBitmap* headTop = nullptr;
    Quillmark::UBitmap* headRear = nullptr;
};

// The zoom factor of the signal's width and depth: 1 + sqrt(2) x the larger scale.
double zoomFactor(const Picture& picture);
// The output layouts that are ambisonic ones.
bool isAmbisonicLayout(Quillmark::uint64 layout);
// The dot of the picture's layout, projected: x', y' and z, with its kind.
struct ProjectedDot {
    double x;
    double y;
    double z;
    Quillmark::int32 kind;
};
// The signal's dots projected as the variant sees them: tilts only when tilted, the heights
// of the height variants (heights 0.5, the floor, when flat).
std::vector<ProjectedDot> projectDots(const Picture& picture, bool tilted, bool withHeight);

// The four pictures, each drawn only where update meets its area.
void drawSingleView(Quillmark::UDrawDevice& port, const Quillmark::Rect& update, const Picture& picture);
void drawTopView(Quillmark::UDrawDevice& port, const Quillmark::Rect& update, const Picture& picture);
void drawHeightViews(
    Quillmark::UDrawDevice& port, const Quillmark::Rect& update, const Picture& picture, const Bitmaps& bitmaps);
void drawAmbisonicViews(
    Quillmark::UDrawDevice& port, const Quillmark::Rect& update, const Picture& picture, const Bitmaps& bitmaps);

} // namespace PannerField

#include "extension/panel/pages/channel/PannerField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Quillmark;
using namespace PannerField;

namespace {

// Layout codes: listed ones with their dot counts, and codes the table does not know,
// which answer none (not an empty table).
TEST(PannerFieldLayouts, ListedCodesGiveTheirDotsAndOthersNone)
{
    const struct {
        uint64 code;
        size_t dots;
    } listed[] = { { 3, 2 }, { 7, 3 }, { 15, 3 }, { 63, 5 }, { 255, 7 }, { 1599, 7 }, { 6442451007, 7 },
        { 0x80000, 1 }, { 0x7C000F00000, 6 }, { 0x3FFC000F00000, 10 } };
    for (const auto& row : listed) {
        const auto dots = speakerLayoutTable(row.code);
        ASSERT_TRUE(dots) << row.code;
        EXPECT_EQ(dots->size(), row.dots) << row.code;
    }
    for (uint64 code : { uint64(0), uint64(1), uint64(0x3D), uint64(0xFFFFFFFF) })
        EXPECT_FALSE(speakerLayoutTable(code)) << code;
    const auto ambisonic = speakerLayoutTable(0x7C000F00000);
    EXPECT_TRUE(std::isinf(ambisonic->back().x));
    EXPECT_EQ((*speakerLayoutTable(63))[1].kind, 2);
}

// The projection of a dot: scaled, turned and tilted, then clamped to the field.
TEST(PannerFieldProjection, DotsFollowScaleRotationAndTilt)
{
    const double r2 = std::numbers::sqrt2;
    const double quarter = std::numbers::pi / 2;
    const struct {
        double cu, cv, x, y, sA, sB, rot, tiltY, tiltX;
        double px, py;
    } rows[] = {
        // Unscaled: on the source centre.
        { 0.1, -0.2, -1, 0, 0, 0, 0, 0, 0, 0.1, -0.2 },
        // Width 1: half a field width times the root of 2, clamped to the edge.
        { 0, 0, -1, 0, r2, r2, 0, 0, 0, -0.5, 0 },
        { 0, 0, 1, 0, 0.4, 0.4, 0, 0, 0, 0.2, 0 },
        // A quarter turn moves the right speaker to the rear.
        { 0, 0, 1, 0, 0.4, 0.4, quarter, 0, 0, 0, 0.2 },
        // Tilted about y by a quarter turn, the left-right spread goes.
        { 0, 0, 1, 0, 0.4, 0.4, 0, quarter, 0, 0, 0 },
        // Tilted about x by a quarter turn, the depth goes.
        { 0, 0, 0, 1, 0.4, 0.4, 0, 0, quarter, 0, 0 },
    };
    for (const auto& row : rows) {
        EXPECT_NEAR(projectX(row.cu, row.x, row.y, row.sA, row.sB, row.rot, row.tiltY, row.tiltX), row.px, 1e-9);
        EXPECT_NEAR(projectY(row.cv, row.x, row.y, row.sA, row.sB, row.rot, row.tiltY, row.tiltX), row.py, 1e-9);
    }
    EXPECT_NEAR(projectZ(0.1, 1, 0, 0.4, 0.4, quarter, 0), 0.3, 1e-9);
    EXPECT_NEAR(projectZ(0.1, 0, 1, 0.4, 0.4, 0, quarter), -0.1, 1e-9);
    EXPECT_NEAR(projectZ(0.4, 1, 0, 1, 1, quarter, 0), 0.5, 1e-9);
}

// The eight elevation shapes at the centre, half way out and at the edge.
TEST(PannerFieldElevation, TheEightShapes)
{
    const struct {
        int32 mode;
        double u, v, z;
    } rows[] = {
        { 0, 0.3, 0.3, 0 },
        { 1, 0, 0, -0.5 },
        { 1, 0, 0.25, 0 },
        { 1, 0, -0.5, 0.5 },
        { 2, 0, -0.6, 0.5 },
        { 2, 0, -0.4, 0 },
        { 2, 0, -0.2, -0.5 },
        { 3, 0, 0, -0.5 },
        { 3, 0.5, 0, 0.5 },
        { 4, 0, 0, 0.5 },
        { 4, 0.5, 0, -0.5 },
        { 5, 0, 0.4, -0.5 },
        { 5, 0.5, 0, 0.5 },
        { 6, 0, 0.4, 0.5 },
        { 6, 0.5, 0, -0.5 },
        { 7, 0, 0, -0.5 },
        { 7, 0, 0.25, 0.4375 },
        { 7, 0, 0.5, 0.5 },
        { 9, 0.2, 0.2, 0 },
    };
    for (const auto& row : rows)
        EXPECT_NEAR(elevationHeight(row.u, row.v, row.mode), row.z, 1e-9) << row.mode << " " << row.u << " " << row.v;
}

// The field's points and the dots of a picture in its variants: the single view takes
// rotation only; the height variants the tilts and the floor when the elevation is off.
TEST(PannerFieldProjection, PicturesGiveTheirDotCoordinates)
{
    EXPECT_EQ(fieldPoint(kSingleView.mapping, 0, 0), Point(389, 221));
    EXPECT_EQ(fieldPoint(kSingleView.mapping, -0.5, 0.5), Point(278, 332));
    EXPECT_EQ(fieldPoint(kTopView.mapping, 0.25, -0.25), Point(262, 192));

    Picture stereo;
    stereo.posX = 0.5;
    stereo.posY = 0.5;
    stereo.scaleX = 1;
    stereo.scaleY = 0;
    stereo.rotation = 0;
    stereo.tiltY = 0.25;
    stereo.signalLayout = 3;
    EXPECT_NEAR(zoomFactor(stereo), 1 + std::numbers::sqrt2, 1e-9);
    const std::vector<ProjectedDot> flat = projectDots(stereo, false, false);
    ASSERT_EQ(flat.size(), 2u);
    EXPECT_DOUBLE_EQ(flat[0].x, -0.5);
    EXPECT_DOUBLE_EQ(flat[1].x, 0.5);
    // Tilted a quarter about y: the spread turns into height; the elevation is off, so the
    // dots lie on the floor.
    const std::vector<ProjectedDot> tilted = projectDots(stereo, true, true);
    EXPECT_NEAR(tilted[0].x, 0, 1e-9);
    EXPECT_DOUBLE_EQ(tilted[0].z, 0.5);
    stereo.elevationOn = 1;
    stereo.elevationMode = 0;
    stereo.posZ = 0.5;
    const std::vector<ProjectedDot> raised = projectDots(stereo, true, true);
    EXPECT_DOUBLE_EQ(raised[0].z, -0.5);
    EXPECT_DOUBLE_EQ(raised[1].z, 0.5);
    // Elevation mode 1 (wedge) gives the height from the projected position.
    stereo.elevationMode = 1;
    stereo.posY = 0.3;
    const std::vector<ProjectedDot> wedge = projectDots(stereo, true, true);
    EXPECT_NEAR(wedge[0].z, std::min(std::abs(2 * wedge[0].y), 1.0) - 0.5, 1e-9);
    // A layout off the table has no dots; an ambisonic one's omni dot has no position.
    stereo.signalLayout = 0x3D;
    EXPECT_TRUE(projectDots(stereo, false, false).empty());
    stereo.signalLayout = 0x7C000F00000;
    const std::vector<ProjectedDot> ambisonic = projectDots(stereo, true, true);
    EXPECT_EQ(ambisonic.back().x, 0);
    EXPECT_EQ(ambisonic.back().y, 0);
    EXPECT_EQ(ambisonic.back().z, 0);
}

TEST(PannerFieldColours, DotsByKindAndBypass)
{
    EXPECT_EQ(dotColour(0, false, 1.0), UColor(0xFFFF, 0xFFFF, 0, 0xFFFF));
    EXPECT_EQ(dotColour(1, false, 0.5), UColor(0x7FFF, 0, 0, 0xFFFF));
    EXPECT_EQ(dotColour(2, false, 0.8), UColor(0, 0xCCCC, 0xCCCC, 0xFFFF));
    EXPECT_EQ(dotColour(2, true, 0.8), UColor(0x8000, 0x8000, 0x5800, 0xFFFF));
    EXPECT_EQ(objectFrameColour(1, false), UColor(0x6000, 0, 0, 0xFFFF));
    EXPECT_EQ(sourceRingColour(2, false), UColor(0, 0x6000, 0x6000, 0xFFFF));
    EXPECT_TRUE(isAmbisonicLayout(0xF00000));
    EXPECT_FALSE(isAmbisonicLayout(63));
}

} // namespace

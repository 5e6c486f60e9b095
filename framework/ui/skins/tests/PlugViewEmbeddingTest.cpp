/*
 * Checks that embedPlugView wraps a plug-in's view in the host view for the interface it offers:
 * UPlugViewObsolete for the old one, UPlugView for the current one, and null for an object that
 * offers neither.
 */
#include "ui/skins/plugins/PlugViewEmbedding.h"

#include "base/core/geometry/Rect.h"
#include "base/core/string/String.h"
#include "ui/application/hostviews/UPlugView.h"
#include "ui/application/hostviews/UPlugViewObsolete.h"
#include "ui/application/tests/ForeignPlugViews.h"

#include <gtest/gtest.h>

using namespace Quillmark;

TEST(PlugViewEmbedding, APlugInsViewIsEmbeddedInTheViewOfItsInterfaceAndAnyOtherIsRefused)
{
    OPtr<AppTest::OldForeignView> old = adoptRef(new AppTest::OldForeignView);
    OPtr<UView> embedded = embedPlugView(static_cast<IEmbeddableViewOld*>(old.get()), true, Rect(1, 2, 51, 42),
        String(u"Old"));
    ASSERT_TRUE(embedded && embedded->isTypeOf("UPlugViewObsolete", true));
    EXPECT_EQ(static_cast<UPlugViewObsolete*>(embedded.get())->getForeignView(), old.get());
    // The rectangle is taken over as edges, so the view is 50 wide and 40 high.
    EXPECT_EQ(embedded->getFrame(), URect(1, 2, 51, 42));
    EXPECT_EQ(std::u16string(embedded->getName().wideText()), u"Old");

    OPtr<AppTest::SizingForeignView> current = adoptRef(new AppTest::SizingForeignView(true));
    embedded = embedPlugView(static_cast<IEmbeddableView*>(current.get()), true, Rect(0, 0, 10, 10), String("Now"));
    ASSERT_TRUE(embedded && embedded->isTypeOf("UPlugView", true)) << "the current interface, asked as either form";
    EXPECT_EQ(static_cast<UPlugView*>(embedded.get())->getForeignView(), current.get());

    // A bare CmObject has no view interface.
    OPtr<CmObject> other = adoptRef(new CmObject);
    EXPECT_EQ(embedPlugView(other.get(), false, Rect(), String("None")), nullptr);
}

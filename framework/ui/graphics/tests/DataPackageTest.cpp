/*
 * Checks a data package that stores what a sender adds, and a converting view that reads such a
 * package and derives the kinds of data it lacks. The view finds text, paths and bitmaps among the
 * package's objects through the converter registry, and offers paths, text and bitmap as objects
 * when the package has none. Reference counts are compared throughout, because the package takes
 * over the references of paths and bitmaps but adds its own to objects. Some answers of the view
 * are kept, so the order of questions and additions matters in these tests.
 */
#include "base/core/tests/TestObjects.h"
#include "base/exchange/tests/ScriptedConverter.h"

#include "base/core/object/OPtr.h"
#include "base/objects/text/CmString.h"
#include "base/objects/files/FPath.h"
#include "base/objects/urls/FUrl.h"
#include "base/exchange/UDataConverter.h"
#include "base/exchange/UDataPackage.h"
#include "base/exchange/UrlPathConverter.h"
#include "ui/graphics/UBitmap.h"
#include "base/objects/files/FNPath.h"

#include <gtest/gtest.h>

using namespace Quillmark;

namespace {

// Returns a marker when the package reports no text, which keeps that case apart from a text that
// is present but empty.
std::u16string textOf(IDataPackage& package)
{
    String text;
    if (!package.getText(text))
        return u"<none>";
    return text.wideText();
}

// The source may be null; such a view answers as an empty package.
OPtr<UDataConverter> viewOf(IDataPackage* source, int32 mode)
{
    return adoptRef(new UDataConverter(source, mode));
}

} // namespace

TEST(DataPackageTest, PackageKeepsWhatItsSenderAdds)
{
    OPtr<IDataPackageWriter> package(adoptRef(UDataPackage::create()));
    EXPECT_FALSE(package->hasObjects() || package->hasText() || package->hasRichText()
        || package->hasPaths() || package->hasBitmap());
    String text(u"unchanged");
    EXPECT_FALSE(package->getText(text));
    // A failed getText must leave the caller's string alone.
    EXPECT_EQ(std::u16string(text.wideText()), u"unchanged");

    OPtr<CmString> object = adoptRef(new CmString(u"object"));
    // Held by a plain pointer because addPath takes over the reference from new. The same holds
    // for the first bitmap, which the test does not touch again once it has been replaced.
    auto* path = new FPath(u"\\a\\b.txt", FPath::kFile);
    auto* firstBitmap = new UBitmap;
    OPtr<UBitmap> secondBitmap = adoptRef(new UBitmap);
    package->addObject(object);
    package->addObject(nullptr);
    package->addPath(path);
    package->setText(String(u"plain"));
    package->setRichText(String(u"{\\rtf1 rich}"));
    package->setBitmap(firstBitmap);
    // setBitmap takes over a reference, so one is added for each call to keep the test's own.
    secondBitmap->addRef();
    package->setBitmap(secondBitmap);
    secondBitmap->addRef();
    package->setBitmap(secondBitmap);

    // The null object was not added.
    EXPECT_EQ(package->countObjects(), 1);
    EXPECT_EQ(package->getObject(0), object.get());
    EXPECT_EQ(package->getObject(1), nullptr);
    // addObject adds a reference of its own, unlike addPath: one for the test and one for the
    // package.
    EXPECT_EQ(Quillmark::Test::countOf(object), 2u);
    EXPECT_EQ(package->countPaths(), 1);
    EXPECT_EQ(package->getPath(0), path);
    EXPECT_EQ(package->getPath(1), nullptr);
    EXPECT_EQ(textOf(*package), u"plain");
    String rich;
    EXPECT_TRUE(package->getRichText(rich));
    EXPECT_EQ(std::u16string(rich.wideText()), u"{\\rtf1 rich}");
    EXPECT_EQ(package->getBitmap(), secondBitmap.get());
    // The count went from 1 to 3 through the two addRef calls. Setting the same bitmap again
    // released the package's earlier reference, which leaves 2.
    EXPECT_EQ(Quillmark::Test::countOf(secondBitmap), 2u);

    IDataPackage* reader = nullptr;
    ASSERT_EQ(package->queryInterface(IDataPackage::iid, reinterpret_cast<void**>(&reader)), kResultOk);
    EXPECT_EQ(reader, static_cast<IDataPackage*>(package.get()));
    // queryInterface returned an added reference that has to be given back, or the package would
    // outlive the reset below.
    reader->release();
    EXPECT_TRUE(IDataPackage::iid.isValid());

    package = nullptr;
    // Dropping the last reference to the package also releases what it held, so only the test's
    // references remain.
    EXPECT_EQ(Quillmark::Test::countOf(object), 1u);
    EXPECT_EQ(Quillmark::Test::countOf(secondBitmap), 1u);
}

TEST(DataPackageTest, PathsTextAndBitmapAreOfferedAsObjectsUnlessObjectsOnly)
{
    OPtr<IDataPackageWriter> package(adoptRef(UDataPackage::create()));
    auto* first = new FPath(u"\\a\\one.txt", FPath::kFile);
    auto* second = new FPath(u"\\a\\two.txt", FPath::kFile);
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap);
    package->addPath(first);
    package->addPath(second);

    auto view = viewOf(package, UDataConverter::kWithData);
    // Asked while only paths are present. The text and bitmap added afterwards still appear in the
    // count below, so this question alone does not fix the list.
    EXPECT_TRUE(view->hasObjects());
    package->setText(String(u"words"));
    bitmap->addRef();
    package->setBitmap(bitmap);
    // Two paths, the text and the bitmap make four objects, listed in that order.
    ASSERT_EQ(view->countObjects(), 4);
    EXPECT_EQ(view->getObject(0), first);
    EXPECT_EQ(view->getObject(1), second);
    // The text has no object of its own in the package, so the view wraps it in a string object.
    ASSERT_TRUE(view->getObject(2)->isTypeOf("CmString", false));
    EXPECT_EQ(std::u16string(static_cast<CmString*>(view->getObject(2))->wideText()), u"words");
    EXPECT_EQ(view->getObject(3), bitmap.get());
    EXPECT_EQ(view->getObject(4), nullptr);
    // The source's own paths, text and bitmap are passed on as they are.
    EXPECT_EQ(view->getPath(1), second);
    EXPECT_EQ(textOf(*view), u"words");
    EXPECT_EQ(view->getBitmap(), bitmap.get());

    auto objectsOnly = viewOf(package, UDataConverter::kObjectsOnly);
    // In this mode paths, text and bitmap are not offered as objects, though the package holds all
    // of them.
    EXPECT_FALSE(objectsOnly->hasObjects());
    EXPECT_EQ(objectsOnly->countObjects(), 0);
    EXPECT_EQ(objectsOnly->getObject(0), nullptr);

    // Objects of the source come before anything converted.
    OPtr<CmObject> own = adoptRef(new CmObject);
    package->addObject(own);
    auto later = viewOf(package, UDataConverter::kWithData);
    // One real object is enough to switch the offering off: the paths, text and bitmap no longer
    // count as objects.
    EXPECT_EQ(later->countObjects(), 1);
    EXPECT_EQ(later->getObject(0), own.get());

    auto empty = viewOf(nullptr, UDataConverter::kWithData);
    String text;
    EXPECT_FALSE(empty->hasObjects() || empty->hasText() || empty->getText(text)
        || empty->hasRichText() || empty->hasPaths() || empty->hasBitmap());
    EXPECT_EQ(empty->countObjects() + empty->countPaths(), 0);
    EXPECT_EQ(empty->getPath(0), nullptr);
    EXPECT_EQ(empty->getBitmap(), nullptr);

    // The views hold the package, the package and the first view the bitmap.
    package = nullptr;
    objectsOnly = nullptr;
    later = nullptr;
    // The three references are the test's, the package's and the one in the first view's list. The
    // package is still alive because that view holds it.
    EXPECT_EQ(Quillmark::Test::countOf(bitmap), 3u);
    view = nullptr;
    // The last view releases both its list and the package, which takes away two references at
    // once.
    EXPECT_EQ(Quillmark::Test::countOf(bitmap), 1u);
}

TEST(DataPackageTest, TextComesFromTheFirstObjectThatConvertsToAString)
{
    OPtr<IDataPackageWriter> package(adoptRef(UDataPackage::create()));
    OPtr<CmObject> plain = adoptRef(new CmObject);
    OPtr<CmString> string = adoptRef(new CmString(u"from an object"));
    package->addObject(plain);
    package->addObject(string);
    package->setRichText(String(u"{\\rtf1}"));

    auto view = viewOf(package, UDataConverter::kWithData);
    // The plain object cannot become a string and is passed over, so the answer comes from the
    // second object.
    EXPECT_TRUE(view->hasText());
    EXPECT_EQ(textOf(*view), u"from an object");
    EXPECT_TRUE(view->hasRichText());

    // A converter that answers for an object with something that is no string gives no text.
    OPtr<IDataPackageWriter> odd(adoptRef(UDataPackage::create()));
    OPtr<CmObject> source = adoptRef(new CmObject);
    OPtr<CmObject> notAString = adoptRef(new CmObject);
    odd->addObject(source);
    registerScripted(source, "CmString", kResultOk, notAString);
    auto oddView = viewOf(odd, UDataConverter::kWithData);
    // hasText relies on the converter's acceptance alone. Only getText looks at the object made,
    // finds that it is no string and reports no text.
    EXPECT_TRUE(oddView->hasText());
    EXPECT_EQ(textOf(*oddView), u"<none>");
    // The unsuitable result must be released after it is turned down; a reference left behind
    // would push the count above 2.
    EXPECT_EQ(Quillmark::Test::countOf(notAString), 2u);

    // The package itself is asked first.
    OPtr<IDataPackageWriter> whole(adoptRef(UDataPackage::create()));
    whole->addObject(string);
    OPtr<CmString> summary = adoptRef(new CmString(u"the whole package"));
    // The registration needs the package as an object, so the interface pointer is cast to its
    // class first. Without this converter the text would be "from an object".
    registerScripted(static_cast<UDataPackage*>(whole.get()), "CmString", kResultOk, summary);
    EXPECT_EQ(textOf(*viewOf(whole, UDataConverter::kWithData)), u"the whole package");
}

TEST(DataPackageTest, PathsAreMadeOfObjectsByTheConvertersFirst)
{
    UrlPathConverter::registerOnce();
    OPtr<IDataPackageWriter> package(adoptRef(UDataPackage::create()));
    OPtr<CmString> string = adoptRef(new CmString(u"no path"));
    OPtr<FNPath> native = adoptRef(new FNPath(u"/tmp/x y.txt", FPath::kFile));
    OPtr<FPath> plain = adoptRef(new FPath(u"\\p\\q", FPath::kFile));
    package->addObject(string);
    package->addObject(native);
    package->addObject(plain);

    auto view = viewOf(package, UDataConverter::kWithData);
    EXPECT_TRUE(view->hasPaths());
    // The string yields no path, the native path becomes a URL through the converter, and the
    // plain path stands for itself.
    ASSERT_EQ(view->countPaths(), 2);
    FPath* url = view->getPath(0);
    ASSERT_TRUE(url && url->isTypeOf("FUrl", false));
    String text;
    static_cast<FUrl*>(url)->getUrlText(text);
    EXPECT_EQ(std::u16string(text.wideText()), u"file:///tmp/x y.txt");
    EXPECT_EQ(view->getPath(1), plain.get());
    EXPECT_EQ(view->getPath(2), nullptr);

    // The paths are kept from the first question on, and a clone shares them.
    package->addObject(plain);
    // The object added after the first question is not taken up, because the list of paths is
    // already fixed.
    EXPECT_EQ(view->countPaths(), 2);
    OPtr<CmObject> clone(adoptRef(view->clone()));
    auto* copy = static_cast<UDataConverter*>(clone.get());
    EXPECT_EQ(copy->countPaths(), 2);
    // The same pointer shows that the clone shares the list and does not convert again.
    EXPECT_EQ(copy->getPath(0), url);
    // The clone also keeps the source package, from which this text is derived.
    EXPECT_EQ(textOf(*copy), u"no path");

    OPtr<IDataPackageWriter> none(adoptRef(UDataPackage::create()));
    none->addObject(string);
    auto noPaths = viewOf(none, UDataConverter::kWithData);
    EXPECT_FALSE(noPaths->hasPaths());
    EXPECT_EQ(noPaths->countPaths(), 0);
}

TEST(DataPackageTest, BitmapComesFromObjectsThenFromPaths)
{
    OPtr<UBitmap> own = adoptRef(new UBitmap);
    OPtr<IDataPackageWriter> holding(adoptRef(UDataPackage::create()));
    OPtr<CmObject> plain = adoptRef(new CmObject);
    holding->addObject(plain);
    holding->addObject(own);
    auto view = viewOf(holding, UDataConverter::kWithData);
    EXPECT_TRUE(view->hasBitmap());
    // The first object is no bitmap and is skipped; the second is returned itself, not a copy.
    EXPECT_EQ(view->getBitmap(), own.get());

    // A path that a converter turns into a bitmap; the result is kept.
    auto* path = new FPath(u"\\pictures\\a.png", FPath::kFile);
    OPtr<UBitmap> loaded = adoptRef(new UBitmap);
    OPtr<IDataPackageWriter> withPath(adoptRef(UDataPackage::create()));
    withPath->addPath(path);
    withPath->addObject(plain);
    auto loader = registerScripted(path, "UBitmap", kResultOk, loaded);
    auto fromPath = viewOf(withPath, UDataConverter::kWithData);
    // The package has no bitmap and its plain object cannot become one, so the answer has to come
    // from the path.
    EXPECT_TRUE(fromPath->prepareBitmap(true));
    EXPECT_EQ(Quillmark::Test::countOf(loaded), 2u);
    EXPECT_EQ(fromPath->getBitmap(), loaded.get());
    EXPECT_EQ(fromPath->getBitmap(), loaded.get());
    // Two getBitmap calls raised the count by one, from 2 to 3. The view keeps the bitmap once and
    // hands it out without a further reference for the caller.
    EXPECT_EQ(Quillmark::Test::countOf(loaded), 3u);

    OPtr<IDataPackageWriter> nothing(adoptRef(UDataPackage::create()));
    nothing->addObject(plain);
    auto noBitmap = viewOf(nothing, UDataConverter::kWithData);
    EXPECT_FALSE(noBitmap->hasBitmap());
    EXPECT_EQ(noBitmap->getBitmap(), nullptr);
}

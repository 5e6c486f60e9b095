/*
 * Checks the clipboard that lives inside the process, with no display set, from three sides:
 * objects this program puts there, text written through the text clipboard, and data objects
 * handed to the OLE layer. Reading goes through the package that getData returns, and several
 * cases compare package pointers instead of contents, to pin down when a package is reused and
 * when it is replaced. The clipboard is shared by the whole process, so the fixture empties it
 * after a test to keep the cases apart.
 */
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/exchange/UDataPackage.h"
#include "base/objects/text/CmString.h"
#include "ui/views/controls/TextClipboard.h"
#include "ui/views/dragdrop/ole/MimeDataObject.h"
#include "ui/views/dragdrop/ole/OleClipboard.h"
#include "ui/views/dragdrop/ole/OleTypes.h"
#include "ui/views/dragdrop/ole/QlmkClipboard.h"
#include "ui/views/tests/ForeignDataObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Quillmark;

namespace {

// Without a display: the clipboard within the process.
class Clipboard : public ::testing::Test {
protected:
    static void SetUpTestSuite() { unsetenv("DISPLAY"); }
    void TearDown() override { QlmkClipboard::clearClipboard(); }
};

std::string textOf(IDataPackage& data)
{
    String text;
    if (!data.getText(text) || !text.toMultiByte(kCodePageUtf8))
        return "<none>";
    return text.narrowText();
}

TEST_F(Clipboard, IsOneObjectAnsweringItsInterface)
{
    IClipboard* clipboard = QlmkClipboard::getClipboard();
    EXPECT_EQ(QlmkClipboard::getClipboard(), clipboard);
    OPtr<IClipboard> face = adoptRef(queryInterfaceOf<IClipboard>(clipboard));
    EXPECT_EQ(face.get(), clipboard);
    auto* object = static_cast<QlmkClipboard*>(clipboard);
    EXPECT_STREQ(object->getClassName(), "QlmkClipboard");
    EXPECT_TRUE(object->isTypeOf("FObject", true));
}

TEST_F(Clipboard, ACopiedObjectReadsBackAsTheVeryObjectOfItsClass)
{
    OPtr<CmString> copied = adoptRef(new CmString("copied"));
    QlmkClipboard::putObjectOnClipboard(copied);
    // The same pointer must come back, not merely an equal string. A class name narrows the
    // request, and one that does not fit the object gives null.
    EXPECT_EQ(QlmkClipboard::getClipboardObject(), copied.get());
    EXPECT_EQ(QlmkClipboard::getClipboardObject("CmString"), copied.get());
    EXPECT_EQ(QlmkClipboard::getClipboardObject("UColor"), nullptr);
    IClipboard* clipboard = QlmkClipboard::getClipboard();
    EXPECT_EQ(clipboard->getData(), clipboard->getData()) << "the module's own data package, not a copy";
}

TEST_F(Clipboard, ClearedItIsEmptyAndTheTextClipboardReadsIt)
{
    TextClipboard::setText(u"Zeile \u00E4");
    EXPECT_EQ(TextClipboard::getText(), u"Zeile \u00E4");
    QlmkClipboard::clearClipboard();
    IDataPackage* empty = QlmkClipboard::getClipboard()->getData();
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->hasText());
    EXPECT_EQ(empty->countObjects(), 0);
    EXPECT_EQ(QlmkClipboard::getClipboard()->getData(), empty) << "one empty package while nothing is there";
    EXPECT_EQ(TextClipboard::getText(), u"");
    EXPECT_EQ(QlmkClipboard::getClipboardObject(), nullptr);
}

TEST_F(Clipboard, ForeignDataIsReadThroughOneCachedSourceUntilItChanges)
{
    OPtr<Quillmark::Test::ForeignDataObject> first = adoptRef(new Quillmark::Test::ForeignDataObject);
    const auto* wide = reinterpret_cast<const uint8*>(u"foreign");
    // Seven UTF-16 units and the terminator make 8 * 2 = 16 bytes, so the block carries its
    // closing zero.
    first->blocks[Ole::kFormatUnicodeText].assign(wide, wide + 16);
    ASSERT_EQ(OleClipboard::setClipboard(first), kResultOk);
    IDataPackage* read = QlmkClipboard::getClipboard()->getData();
    EXPECT_EQ(textOf(*read), "foreign");
    EXPECT_EQ(QlmkClipboard::getClipboard()->getData(), read) << "the cached source";

    OPtr<MimeDataObject> second = adoptRef(new MimeDataObject);
    second->setType(MimeDataObject::kUtf8Text, { 'n', 'e', 'w' });
    ASSERT_EQ(OleClipboard::setClipboard(second), kResultOk);
    IDataPackage* again = QlmkClipboard::getClipboard()->getData();
    // Setting another data object has to replace the cached source, or the second read would still
    // say "foreign".
    EXPECT_NE(again, read);
    EXPECT_EQ(textOf(*again), "new");
}

} // namespace

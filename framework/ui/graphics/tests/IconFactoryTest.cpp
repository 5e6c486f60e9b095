/*
 * Checks the icons the process's icon factory makes from symbolic names and from file paths. Each
 * image it returns is wrapped in a bitmap, which is then judged by validity, width and pixel
 * values. The alert icons are compared with the picture files they come from. Themed icons have no
 * fixed picture to compare with, so the tests ask for the right width and for differences between
 * icons that must not look alike.
 */
#include "base/core/object/OPtr.h"
#include "base/objects/files/FNPath.h"
#include "platform/files/StandardFolders.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/icons/IconFactory.h"
#include "ui/graphics/interfaces/IBitmap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark::IconFactoryTests {

// The icon as a bitmap; invalid for none.
OPtr<UBitmap> bitmapOf(Graphics::IBitmap* image)
{
    // The bitmap has to take its own hold on the image before the creator's reference is released;
    // the other order could destroy the image first.
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(image));
    if (image)
        image->release();
    return bitmap;
}

std::vector<uint32> pixelsOf(UBitmap& bitmap)
{
    std::vector<uint32> pixels;
    // The walk ends when no pixel is left. The list holds no width or height, so sizes are checked
    // apart from it.
    for (BitmapPixelAccess access(bitmap.getImage(), 0); access.pixel(); access.advance())
        pixels.push_back(access.argb(access.pixel()));
    return pixels;
}

// The path need not name an existing file; the kind tells the factory whether to treat it as a
// file or a folder.
OPtr<UBitmap> fileIcon(const std::string& native, uint16 kind, bool open)
{
    FNPath path;
    path.setNativePath(native.c_str(), kind);
    return bitmapOf(IconFactory::instance()->createFileIcon(&path.access(), open));
}

TEST(IconFactory, TheAlertIconsAreTheFrameworksOwnPictures)
{
    for (const char* name : { "exclamation", "question", "asterisk" }) {
        // Raises the first letter: "question" gives 'Q' plus "uestion", so the symbol is
        // "kIconQuestion".
        const std::string symbol = std::string("kIcon") + char(name[0] - 'a' + 'A') + (name + 1);
        OPtr<UBitmap> icon = bitmapOf(IconFactory::instance()->createIcon(symbol.c_str()));
        FNPath file;
        file.setNativePath((std::string(QM_ICON_DIR) + "/" + name + ".png").c_str(), FPath::kFile);
        UBitmap picture(file);
        ASSERT_TRUE(icon->isValid()) << symbol;
        EXPECT_EQ(icon->getWidth(), 32);
        EXPECT_EQ(pixelsOf(*icon), pixelsOf(picture)) << symbol;
    }
    // Names compare with case; unknown names make nothing.
    EXPECT_EQ(IconFactory::instance()->createIcon("kiconQuestion"), nullptr);
    EXPECT_EQ(IconFactory::instance()->createIcon("kIconNothing"), nullptr);
    EXPECT_EQ(IconFactory::instance()->createIcon(nullptr), nullptr);
    EXPECT_EQ(IconFactory::instance(), IconFactory::instance());
}

TEST(IconFactory, TheOtherNamesComeFromTheIconTheme)
{
    struct Case {
        const char* name;
        int32 size;
    };
    const Case cases[] = {
        { "kIconGenericOpenFolder", 16 },
        { "kIconGenericClosedFolder", 16 },
        { "kIconDesktop", 32 },
        { "kIconMyComputer", 32 },
        { "kIconTrash", 32 },
        { "kIconFullTrash", 32 },
        { "kIconApplication", 32 },
    };
    for (const Case& c : cases) {
        OPtr<UBitmap> icon = bitmapOf(IconFactory::instance()->createIcon(c.name));
        ASSERT_TRUE(icon->isValid()) << c.name;
        EXPECT_EQ(icon->getWidth(), c.size) << c.name;
    }
    // Both folder names yield valid 16-pixel icons even if they were mapped to one picture; only
    // the pixels show that they differ.
    OPtr<UBitmap> open = bitmapOf(IconFactory::instance()->createIcon("kIconGenericOpenFolder"));
    OPtr<UBitmap> closed = bitmapOf(IconFactory::instance()->createIcon("kIconGenericClosedFolder"));
    EXPECT_NE(pixelsOf(*open), pixelsOf(*closed));
}

TEST(IconFactory, FilesGetTheirTypesIconAndFoldersMustExist)
{
    // This folder has to exist for the folder checks below, while the three file names in it are
    // not created.
    const std::string folder = platform::temporaryFolder();
    OPtr<UBitmap> text = fileIcon(folder + "/no-such-notes.txt", FPath::kFile, false);
    OPtr<UBitmap> image = fileIcon(folder + "/no-such-picture.png", FPath::kFile, false);
    // An extension without a known type must still get a valid icon.
    OPtr<UBitmap> unknown = fileIcon(folder + "/no-such-file.qqqqq", FPath::kFile, false);
    for (UBitmap* icon : { text.get(), image.get(), unknown.get() }) {
        ASSERT_TRUE(icon->isValid());
        EXPECT_EQ(icon->getWidth(), 16);
    }
    EXPECT_NE(pixelsOf(*text), pixelsOf(*image));

    OPtr<UBitmap> closed = fileIcon(folder, FPath::kFolder, false);
    OPtr<UBitmap> open = fileIcon(folder, FPath::kFolder, true);
    ASSERT_TRUE(closed->isValid());
    ASSERT_TRUE(open->isValid());
    EXPECT_NE(pixelsOf(*open), pixelsOf(*closed));
    // A missing folder gets no icon, although missing files do.
    EXPECT_FALSE(fileIcon(folder + "/no-such-folder-here", FPath::kFolder, false)->isValid());
    EXPECT_EQ(IconFactory::instance()->createFileIcon(nullptr, false), nullptr);
}

} // namespace Quillmark::IconFactoryTests

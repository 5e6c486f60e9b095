/*
 * Tests FPath as pure text: a folder part with backslashes, a name and a kind, with no disk access
 * needed. The cases cover how these parts change when a path is set or walked, how extensions and
 * file types follow from the name, and how paths are ordered and nested. The last test goes
 * through IPathAccess, where text is copied into fixed buffers and references are released by
 * hand.
 */
#include "base/core/tests/StringTestSupport.h"
#include "base/core/string/String.h"
#include "base/objects/files/FPath.h"
#include "base/objects/files/FileTypeRecord.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;

namespace {

void expectPath(const FPath& path, const char16_t* folder, const char16_t* name)
{
    EXPECT_EQ(wideTextOf(path.getFolder()), folder);
    EXPECT_EQ(wideTextOf(path.getName()), name);
}

} // namespace

TEST(FPath, DescendFromEmptyBuildsFolders)
{
    // An empty path gains the root separator on the first step, so the result is absolute. The
    // second step moves "a" into the folder to make room for "b".
    FPath path;
    path.descend(ConstString(u"a"), FPath::kFile);
    expectPath(path, u"\\", u"a");
    path.descend(ConstString(u"b"), FPath::kFolder);
    expectPath(path, u"\\a\\", u"b");
    EXPECT_TRUE(path.isFolder());
}

TEST(FPath, AscendCases)
{
    struct Case {
        const char16_t* folder;
        const char16_t* name;
        bool result;
        const char16_t* folderAfter;
        const char16_t* nameAfter;
    };
    // The last part of the folder becomes the name, and repeated separators at the end count as
    // one. Without a leading separator there is no parent to move to: the call fails and the name
    // stays, though "abc\" still loses its closing separator.
    const Case cases[] = {
        { u"\\a\\b\\", u"c", true, u"\\a\\", u"b" },
        { u"\\", u"x", true, u"\\", u"" },
        { u"\\", u"", false, u"\\", u"" },
        { u"\\a\\\\\\", u"c", true, u"\\", u"a" },
        { u"", u"c", false, u"", u"c" },
        { u"abc\\", u"c", false, u"abc", u"c" },
    };
    for (const Case& c : cases) {
        FPath path(c.name, c.folder, FPath::kFile);
        EXPECT_EQ(path.ascend(), c.result);
        expectPath(path, c.folderAfter, c.nameAfter);
        // The kind becomes a folder even when ascend fails.
        EXPECT_EQ(path.getKind(), FPath::kFolder);
    }
}

TEST(FPath, SetPathSplitsAtLastSeparator)
{
    struct Case {
        const char16_t* input;
        uint16 kind;
        const char16_t* folder;
        const char16_t* name;
        uint16 kindAfter;
    };
    // Text without a separator goes into the folder as a whole, and the old name stays: "abc"
    // leaves "abc" and "old". A lone separator also keeps the name but changes the kind to folder.
    // One trailing separator is dropped before the split.
    const Case cases[] = {
        { u"\\a\\b\\c\\", FPath::kFolder, u"\\a\\b\\", u"c", FPath::kFolder },
        { u"\\a\\b.txt", FPath::kFile, u"\\a\\", u"b.txt", FPath::kFile },
        { u"\\", FPath::kFile, u"\\", u"old", FPath::kFolder },
        { u"abc", FPath::kFile, u"abc", u"old", FPath::kFile },
        { u"", FPath::kLink, u"", u"old", FPath::kLink },
    };
    for (const Case& c : cases) {
        FPath path(u"old", u"", FPath::kFile);
        EXPECT_TRUE(path.setPath(ConstString(c.input), c.kind));
        expectPath(path, c.folder, c.name);
        EXPECT_EQ(path.getKind(), c.kindAfter);
    }
}

TEST(FPath, ConstructorsAndFolders)
{
    FPath parent(u"\\x\\y", FPath::kFolder);
    // A parent that is a folder adds its own name to the new path's folder. A file, as in sibling,
    // only shares the folder it lies in.
    FPath child(u"z", parent, FPath::kFile);
    expectPath(child, u"\\x\\y\\", u"z");
    FPath sibling(u"w", child, FPath::kFile);
    expectPath(sibling, u"\\x\\y\\", u"w");

    FPath path;
    // The closing separator is added when missing, so a name can be appended directly. Only a
    // leading separator makes the path absolute.
    path.setFolder(ConstString(u"\\a"));
    EXPECT_EQ(wideTextOf(path.getFolder()), u"\\a\\");
    EXPECT_TRUE(path.isAbsolute());
    path.setFolder(ConstString(u"rel"));
    EXPECT_FALSE(path.isAbsolute());
    EXPECT_TRUE(FPath(u"\\", FPath::kFolder).isRoot());
}

TEST(FPath, Extensions)
{
    struct Case {
        const char16_t* name;
        const char16_t* extension; // null: none
        const char16_t* withoutExtension;
    };
    // Only the part after the last dot counts. A leading dot starts no extension, and neither does
    // text containing a blank.
    const Case cases[] = {
        { u"readme.txt", u"txt", u"readme" },
        { u".profile", nullptr, u".profile" },
        { u"a.b c", nullptr, u"a.b c" },
        { u"noext", nullptr, u"noext" },
        { u"x.tar.gz", u"gz", u"x.tar" },
    };
    for (const Case& c : cases) {
        FPath path(c.name, u"\\", FPath::kFile);
        String extension;
        EXPECT_EQ(path.getExtension(extension), c.extension != nullptr);
        if (c.extension) {
            EXPECT_EQ(wideTextOf(extension), c.extension);
        }
        String rest;
        path.getNameWithoutExtension(rest, false);
        EXPECT_EQ(wideTextOf(rest), c.withoutExtension);
    }

    FFileType textType(u"Text", nullptr, u"txt", nullptr, nullptr, nullptr);
    FPath upper(u"readme.TXT", u"\\", FPath::kFile);
    // With a type set, an extension counts only if it matches the type's own. Letter case is
    // ignored for the match, but the text comes back as spelled in the name. "doc" does not match
    // and so is not reported.
    upper.setFileType(textType);
    String extension;
    ASSERT_TRUE(upper.getExtension(extension));
    EXPECT_EQ(wideTextOf(extension), u"TXT");
    FPath doc(u"readme.doc", u"\\", FPath::kFile);
    doc.setFileType(textType);
    EXPECT_FALSE(doc.getExtension(extension));

    FFileType spaced(u"Spaced", nullptr, u"b c", nullptr, nullptr, nullptr);
    FPath withSpace(u"a.b c", u"\\", FPath::kFile);
    // The type itself has a blank in its extension, so the same name that had none above now
    // yields "b c".
    withSpace.setFileType(spaced);
    ASSERT_TRUE(withSpace.getExtension(extension));
    EXPECT_EQ(wideTextOf(extension), u"b c");
}

TEST(FPath, FileTypeDeterminedOnFirstUse)
{
    FPath path(u"song.WAV", u"\\", FPath::kFile);
    // No type was set, so asking for it derives one from the name, in lower case. A folder gets
    // the directory type whatever its name.
    EXPECT_EQ(wideTextOf(path.getFileType().getDosType()), u"wav");
    FPath bare(u"song", u"\\", FPath::kFile);
    EXPECT_EQ(wideTextOf(bare.getFileType().getUnixType()), u"???");
    FPath folder(u"dir", u"\\", FPath::kFolder);
    EXPECT_EQ(wideTextOf(folder.getFileType().getName()), u"Directory");
}

TEST(FPath, ComparisonOrdersSeparatorFirst)
{
    FPath ab(u"\\a\\b", FPath::kFile);
    FPath aDashB(u"\\a-b", FPath::kFile);
    FPath a(u"\\a", FPath::kFile);
    FPath upper(u"\\A\\B", FPath::kFile);
    // By character code "-" comes before the backslash, which would put "\a-b" ahead of "\a\b".
    // Ranking the separator lowest puts the content of "\a" before its similarly named neighbours.
    EXPECT_EQ(FPath::comparePaths(&ab, &aDashB, true), -1);
    EXPECT_EQ(FPath::comparePaths(&aDashB, &ab, true), 1);
    EXPECT_EQ(FPath::comparePaths(&a, &ab, true), -1);
    // The last argument decides whether letter case counts.
    EXPECT_EQ(FPath::comparePaths(&ab, &upper, false), 0);
    EXPECT_NE(FPath::comparePaths(&ab, &upper, true), 0);
    // Null is a valid operand: it sorts before a path and equals another null.
    EXPECT_EQ(FPath::comparePaths(nullptr, nullptr, true), 0);
    EXPECT_EQ(FPath::comparePaths(nullptr, &a, true), -1);
    EXPECT_EQ(FPath::comparePaths(&a, nullptr, true), 1);

    FPath copy(ab);
    EXPECT_TRUE(ab.isEqual(&copy));
    EXPECT_TRUE(ab == copy);
    EXPECT_FALSE(ab.isEqual(&a));
    // Equal paths must share a hash, or a hashed container could not find them again.
    EXPECT_EQ(ab.hash(1021), copy.hash(1021));
    EXPECT_NE(ab.hash(1021), upper.hash(1021));
}

TEST(FPath, IsInside)
{
    FPath folder(u"\\a\\b", FPath::kFolder);
    // A separator at the end of the name makes no difference to the test below.
    FPath slashFolder(u"b\\", u"\\a\\", FPath::kFolder);
    EXPECT_TRUE(FPath(u"\\a\\b\\c", FPath::kFile).isInside(folder));
    EXPECT_TRUE(FPath(u"\\a\\b\\c", FPath::kFile).isInside(slashFolder));
    // "\a\bc" starts with the text "\a\b", but the match has to end at a separator. A path is not
    // inside itself, and a file contains nothing.
    EXPECT_FALSE(FPath(u"\\a\\bc", FPath::kFile).isInside(folder));
    EXPECT_FALSE(FPath(u"\\a\\b", FPath::kFile).isInside(folder));
    EXPECT_FALSE(FPath(u"\\a\\b\\c", FPath::kFile).isInside(FPath(u"\\a\\b", FPath::kFile)));
}

TEST(FPath, InterfaceFace)
{
    // The interface reports a special folder as plain kind 1. In the other direction, the unknown
    // kind 7 is taken as a file, 0.
    FPath path(u"c.txt", u"\\a\\", FPath::kSpecialFolder);
    IPathAccess* face = queryInterfaceOf<IPathAccess>(&path);
    ASSERT_NE(face, nullptr);
    // Starts at a value that is neither kind, so the check shows that getKind wrote it.
    int32 kind = -5;
    face->getKind(kind);
    EXPECT_EQ(kind, 1);

    char16 buffer[IPathAccess::kBufferSize];
    EXPECT_EQ(face->getFullPath(buffer), kResultOk);
    EXPECT_EQ(std::u16string(buffer), u"\\a\\c.txt");
    EXPECT_EQ(face->getExtension(buffer), kResultOk);
    EXPECT_EQ(std::u16string(buffer), u"txt");
    face->setPath(u"\\q\\r", 7);
    face->getKind(kind);
    EXPECT_EQ(kind, 0);

    std::u16string longName(2000, u'n');
    face->setName(longName.c_str());
    face->getName(buffer);
    // Of the 2000 letters 1023 arrive, so that the text ends before the fixed buffer does.
    EXPECT_EQ(std::u16string(buffer).size(), 1023u);
    face->release();

    void* old = nullptr;
    // The older interface id is answered as well, and its reference needs its own release.
    ASSERT_EQ(path.queryInterface(IPathAccess::iidVersion1, &old), kResultOk);
    static_cast<IPathAccess*>(old)->release();

    FPath source(u"\\m\\n.wav", FPath::kFile);
    // Built through the interface alone, the copy still equals its source and finds the same type.
    FPath copy(source.access());
    EXPECT_TRUE(copy == source);
    EXPECT_EQ(wideTextOf(copy.getFileType().getDosType()), u"wav");

    IPathAccess* cloned = nullptr;
    // clone returns its object through the reference argument, and the caller has to release it.
    source.access().clone(cloned);
    ASSERT_NE(cloned, nullptr);
    cloned->getFullPath(buffer);
    EXPECT_EQ(std::u16string(buffer), u"\\m\\n.wav");
    cloned->release();
}

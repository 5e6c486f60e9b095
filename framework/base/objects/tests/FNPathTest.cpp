/*
 * Checks FNPath by its text and its stored forms, without preparing files on disk. Slash or
 * backslash text is split into a folder with backslashes and a name, and getNativePath turns that
 * back into UTF-8 with slashes. Later tests build on this split: moving up and down, comparing,
 * repairing names, saving and restoring, and relative paths. The tests on file types share one
 * registered wave type, which is set up before they run.
 */
#include "base/core/tests/StringTestSupport.h"
#include "base/objects/files/FNPath.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/objects/text/CmString.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FMemoryStream.h"
#include "TestStreamContext.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;

namespace {

// Two extensions, wav and wave, belong to this type, so a name ending in either one already fits
// it.
const FFileType waveType(u"Wave File", u"WAVE", u"wav", u"wave", u"audio/wav", nullptr);
const bool waveRegistered = (FFileType::registerType(&waveType), true);

// The native path, or "unchanged" where getNativePath leaves its output alone.
std::string nativeOrUnchanged(const FNPath& path)
{
    std::string out = "unchanged";
    path.getNativePath(out);
    return out;
}

// Compares the two stored parts, where separators are backslashes whatever the input used.
void expectPath(const FNPath& path, const char16_t* folder, const char16_t* name)
{
    EXPECT_EQ(wideTextOf(path.getFolder()), folder);
    EXPECT_EQ(wideTextOf(path.getName()), name);
}

} // namespace

TEST(FNPath, TextIsSplitIntoFolderAndName)
{
    struct Case {
        const char16_t* input;
        const char16_t* folder;
        const char16_t* name;
        uint16 kind;
    };
    const Case cases[] = {
        { u"/home/user/Song.wav", u"\\home\\user\\", u"Song.wav", FPath::kFile },
        { u"\\home\\user\\", u"\\home\\", u"user", FPath::kFile },
        { u"/", u"\\", u"", FPath::kFolder },
        { u"\\", u"\\", u"", FPath::kFolder },
        { u"./a.txt", u"", u"a.txt", FPath::kFile },
        { u"/name", u"\\", u"name", FPath::kFile },
        { u"bare", u"", u"bare", FPath::kFile },
        { u"a/b\\c", u"a\\b\\", u"c", FPath::kFile },
        // A drive-like text is an ordinary name here.
        { u"c:", u"", u"c:", FPath::kFile },
    };
    for (const Case& c : cases) {
        FNPath path(c.input, FPath::kFile);
        expectPath(path, c.folder, c.name);
        EXPECT_EQ(path.getKind(), c.kind);
    }

    FNPath path(u"/a/b", FPath::kFolder);
    // A null text leaves the path as it was.
    path.setPathText(nullptr);
    expectPath(path, u"\\a\\", u"b");
}

TEST(FNPath, NativeTextUsesSlashesAndUtf8WithinTheLimit)
{
    FNPath path(u"/home/ren\u00e9/Take 1.wav", FPath::kFile);
    // U+00E9 becomes the two bytes C3 A9; the blank in the name is kept as it is.
    EXPECT_EQ(nativeOrUnchanged(path), "/home/ren\xc3\xa9/Take 1.wav");
    EXPECT_EQ(nativeOrUnchanged(FNPath(u"/", FPath::kFolder)), "/");
    EXPECT_EQ(nativeOrUnchanged(FNPath(u"rel/x", FPath::kFile)), "rel/x");

    FNPath back;
    back.setNativePath("/home/ren\xc3\xa9/Take 1.wav", FPath::kFile);
    EXPECT_TRUE(back.isEqual(&path));

    // The terminator must fit in the native limit.
    std::u16string longest = u"/" + std::u16string(FNPath::kMaxNativePath - 2, u'x');
    // One slash and kMaxNativePath - 2 letters make kMaxNativePath - 1 bytes, and the terminator
    // fills the last place. One letter more has to fail.
    EXPECT_EQ(nativeOrUnchanged(FNPath(longest.c_str(), FPath::kFile)).size(), longest.size());
    std::u16string tooLong = longest + u"y";
    std::string out = "unchanged";
    // A failed conversion empties the output, so a caller that ignores the result does not go on
    // with a stale or shortened path.
    EXPECT_FALSE(FNPath(tooLong.c_str(), FPath::kFile).getNativePath(out));
    EXPECT_TRUE(out.empty());
    // Bytes count, not characters.
    std::u16string wide = u"/" + std::u16string(FNPath::kMaxNativePath / 2, u'\u00e9');
    // Half the limit in two-byte letters, plus the slash, leaves no room for the terminator,
    // although the count of characters is far below the limit.
    EXPECT_FALSE(FNPath(wide.c_str(), FPath::kFile).getNativePath(out));
}

TEST(FNPath, RootsAndAbsolutePaths)
{
    struct Case {
        const char16_t* input;
        bool root;
        bool absolute;
    };
    const Case cases[] = {
        { u"/", true, true },
        { u"/etc", false, true },
        { u"/etc/hosts", false, true },
        { u"etc/hosts", false, false },
        { u"../x/y", false, false },
        { u"hosts", false, false },
    };
    for (const Case& c : cases) {
        // Both answers come from the text: only the bare separator is a root, and a path is
        // absolute when it starts with a separator. "../x/y" is therefore relative.
        FNPath path(c.input, FPath::kFile);
        EXPECT_EQ(path.isRoot(), c.root);
        EXPECT_EQ(path.isAbsolute(), c.absolute);
    }

    FNPath path(u"/a/b.txt", FPath::kFile);
    // Each step turns the last folder part into the name: "\a\" and "b.txt" become "\" and "a",
    // then "\" and an empty name. That is the root, where the next ascend fails.
    EXPECT_TRUE(path.ascend());
    expectPath(path, u"\\", u"a");
    EXPECT_TRUE(path.ascend());
    EXPECT_TRUE(path.isRoot());
    EXPECT_FALSE(path.ascend());
    // Going down from the root adds no second separator.
    path.descend(u"etc", FPath::kFolder);
    EXPECT_EQ(nativeOrUnchanged(path), "/etc");
}

TEST(FNPath, ComparisonKeepsLetterCase)
{
    FNPath lower(u"/a/b.txt", FPath::kFile);
    FNPath upper(u"/A/b.txt", FPath::kFile);
    // Neither the kind nor the mix of separators counts for equality, only the text after the
    // split.
    FNPath same(u"/a\\b.txt", FPath::kFolder);
    EXPECT_TRUE(lower.isEqual(&same));
    EXPECT_EQ(lower.compare(&same), 0);
    EXPECT_FALSE(lower.isEqual(&upper));
    EXPECT_NE(lower.compare(&upper), 0);
    // Swapping the operands must flip the sign, or sorting by compare would not give a stable
    // order.
    EXPECT_EQ(lower.compare(&upper), -upper.compare(&lower));
    // Folders order first: "/a/z" sorts before "/b/a".
    FNPath az(u"/a/z", FPath::kFile);
    FNPath ba(u"/b/a", FPath::kFile);
    // Comparing names first would give the opposite answer, since "z" comes after "a".
    EXPECT_LT(az.compare(&ba), 0);

    FPath plain(u"b.txt", u"\\a\\", FPath::kFile);
    // The same text in a plain FPath is not equal to an FNPath, and compare then answers -1
    // instead of 0.
    EXPECT_FALSE(lower.isEqual(&plain));
    EXPECT_EQ(lower.compare(&plain), -1);
    EXPECT_FALSE(lower.isEqual(nullptr));
}

TEST(FNPath, CopiesKeepOrDropFlagsAndSizeHint)
{
    FNPath source(u"/a/b.wav", FPath::kFile);
    source.setAttributes(FPath::kHidden);
    source.setSizeHint(1234);

    // Copy construction and clone keep the attributes and the size hint. Assignment, and
    // construction from a plain FPath, take over the path but reset both to zero.
    FNPath copy(source);
    EXPECT_EQ(copy.getAttributes(), FPath::kHidden);
    EXPECT_EQ(copy.getSizeHint(), 1234);
    // clone hands over a reference that the caller owns, so it is adopted without adding another.
    OPtr<CmObject> clone = adoptRef(source.clone());
    EXPECT_TRUE(clone->isTypeOf("FNPath", false));
    EXPECT_EQ(static_cast<FNPath*>(clone.get())->getSizeHint(), 1234);

    FNPath assigned(u"/x", FPath::kFolder);
    assigned = source;
    EXPECT_TRUE(assigned.isEqual(&source));
    EXPECT_EQ(assigned.getAttributes(), 0);
    EXPECT_EQ(assigned.getSizeHint(), 0);

    // The cast selects the constructor for FPath. Without it the copy constructor would run and
    // keep the flags.
    FNPath fromPlain(static_cast<const FPath&>(source));
    EXPECT_EQ(fromPlain.getAttributes(), 0);
    EXPECT_EQ(fromPlain.getSizeHint(), 0);

    FNPath root(u"/", FPath::kFolder);
    FNPath inRoot(u"etc", root, FPath::kFolder);
    // The root contributes just its separator, so the folder is "\" and not a doubled one. One
    // level further down, the parent's name joins the folder.
    expectPath(inRoot, u"\\", u"etc");
    FNPath inside(u"c.txt", inRoot, FPath::kFile);
    expectPath(inside, u"\\etc\\", u"c.txt");
}

TEST(FNPath, FileTypeExtensionIsApplied)
{
    struct Case {
        const char16_t* name;
        bool cutOld;
        const char16_t* result;
    };
    // With cutOld the old extension is replaced, otherwise the new one is added behind it. "WAVE"
    // already belongs to the type in any letter case, so that name stays. The blank in ". final"
    // means that it is no extension, so nothing is cut there.
    const Case cases[] = {
        { u"Take.final", true, u"Take.wav" },
        { u"Take.final", false, u"Take.final.wav" },
        { u"Take.WAVE", true, u"Take.WAVE" },
        { u"Take. final", true, u"Take. final.wav" },
        { u"Take", true, u"Take.wav" },
    };
    for (const Case& c : cases) {
        FNPath path(c.name, FPath::kFile);
        path.setFileType(waveType);
        path.applyFileTypeExtension(c.cutOld);
        EXPECT_EQ(wideTextOf(path.getName()), c.result);
    }

    std::u16string longName(300, u'n');
    FNPath path(longName.c_str(), FPath::kFile);
    path.setFileType(waveType);
    path.applyFileTypeExtension(true);
    // The stem gives way and not the ending: ".wav" takes the last four places of the longest
    // allowed name.
    EXPECT_EQ(path.getName().length(), FNPath::kMaxNameLength);
    EXPECT_EQ(wideTextOf(path.getName()).substr(FNPath::kMaxNameLength - 4), u".wav");

    // Without a type there is nothing to apply.
    FNPath untyped(u"Take", FPath::kFile);
    untyped.applyFileTypeExtension(true);
    EXPECT_EQ(wideTextOf(untyped.getName()), u"Take");
}

TEST(FNPath, FileTypeIsDeterminedFromTheName)
{
    FNPath known(u"/a/Take.WAV", FPath::kFile);
    known.determineFileType(false);
    // The lookup ignores letter case, so "WAV" finds the registered type.
    EXPECT_EQ(known.getFileType().getCode(), waveType.getCode());

    FNPath unknown(u"/a/Notes.Md", FPath::kFile);
    EXPECT_EQ(wideTextOf(unknown.getFileType().getDosType()), u"md");
    EXPECT_EQ(wideTextOf(unknown.getFileType().getUnixType()), u"md");

    FNPath none(u"/a/README", FPath::kFile);
    EXPECT_EQ(wideTextOf(none.getFileType().getDosType()), u"???");

    FNPath folder(u"/a/b.wav", FPath::kFolder);
    // The type is set first to show that determining it for a folder clears it, although the name
    // ends in ".wav".
    folder.setFileType(waveType);
    folder.determineFileType(false);
    EXPECT_FALSE(folder.getFileType().isValid());
}

TEST(FNPath, MakeValidRepairsNameAndFolder)
{
    FNPath path(u"Take", FPath::kFile);
    // With 0 as replacement, the name loses its outer blanks and each forbidden character becomes
    // "_". The folder follows other rules: its first colon stays and the second becomes "_", "?"
    // turns into "S", "*" into "x", and the rest into "_".
    path.setName(u"  a:b*c?d<e>f|g\"h  ");
    path.setFolder(u"\\x:y:z\\q?r*s\"t<u>v|w\\");
    EXPECT_TRUE(path.makeValid(0));
    expectPath(path, u"\\x:y_z\\qSrxs_t_u_v_w\\", u"a_b_c_d_e_f_g_h");

    // A slash inside a name is replaced, not taken as a separator. With a replacement given, "?"
    // in the folder becomes that character too.
    path.setName(u"a/b");
    path.setFolder(u"\\p?q\\");
    path.makeValid(u'-');
    expectPath(path, u"\\p-q\\", u"a-b");

    String name(u"  plain  ");
    // The result says whether the name was changed. Outer blanks count only when the last argument
    // asks for trimming, while an overlong name is cut either way.
    EXPECT_FALSE(FNPath::makeValidFileName(name, 0, false));
    EXPECT_TRUE(FNPath::makeValidFileName(name, 0, true));
    EXPECT_EQ(wideTextOf(name), u"plain");
    String longName(std::u16string(300, u'n').c_str());
    EXPECT_TRUE(FNPath::makeValidFileName(longName, 0, false));
    EXPECT_EQ(longName.length(), FNPath::kMaxNameLength);
}

TEST(FNPath, StreamFormRoundTripsAndReadsOlderStyles)
{
    FNPath path(u"/data/Take.wav", FPath::kFile);
    path.setFileType(waveType);
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    {
        // The second argument is 1 for writing and 0 for reading throughout this test.
        TestStreamContext context(stream, 1);
        ASSERT_TRUE(path.writeToStream(context));
    }
    stream->rewind();
    // Starts with another folder, name and kind, so that each value checked below must have come
    // from the stream.
    FNPath read(u"/old", FPath::kFolder);
    {
        TestStreamContext context(stream, 0);
        ASSERT_TRUE(read.readFromStream(context));
    }
    EXPECT_TRUE(read.isEqual(&path));
    EXPECT_EQ(read.getKind(), FPath::kFile);
    EXPECT_EQ(read.getFileType().getCode(), waveType.getCode());

    // Slash style: the folder is turned into backslashes and given its separator.
    auto writeRecord = [](FStream& out, int32 style, const char8* folder) {
        // Writes the fields in the order the reader takes them: name, file type, style, kind, then
        // the folder in a form that depends on the style.
        TestStreamContext context(&out, 1);
        CmString::writeStringToStream(String("x.txt"), context);
        FFileType().writeToStream(context);
        out.writeInt32(style);
        out.writeInt16(FPath::kFile);
        if (folder)
            CmString::writeStringToStream(String(folder), context);
        else
            out.writeRaw(std::string(40, '\0').data(), 40);
    };
    OPtr<FMemoryStream> slashes = adoptRef(new FMemoryStream);
    writeRecord(*slashes, 2, "/data/sub");
    slashes->rewind();
    TestStreamContext slashContext(slashes, 0);
    ASSERT_TRUE(read.readFromStream(slashContext));
    expectPath(read, u"\\data\\sub\\", u"x.txt");

    OPtr<FMemoryStream> old = adoptRef(new FMemoryStream);
    writeRecord(*old, 0, nullptr);
    old->rewind();
    TestStreamContext oldContext(old, 0);
    ASSERT_TRUE(read.readFromStream(oldContext));
    // The forty bytes of this style yield no folder, and the one left from the previous read is
    // cleared.
    expectPath(read, u"", u"x.txt");
    // The whole block must be consumed, or whatever follows the record in a stream would be read
    // from the wrong place.
    EXPECT_EQ(old->tell(), old->getSize());

    // A record cut short is reported.
    OPtr<FMemoryStream> cut = adoptRef(new FMemoryStream);
    // Three missing bytes at the end are enough to make the read fail.
    cut->writeRaw(stream->getData(), stream->getSize() - 3);
    cut->rewind();
    TestStreamContext cutContext(cut, 0);
    EXPECT_FALSE(read.readFromStream(cutContext));
}

TEST(FNPath, AttributeFormRoundTripsAndRepairsSlashFolders)
{
    FNPath path(u"/data/Take.wav", FPath::kFile);
    path.setFileType(waveType);
    OPtr<FAttributes> tree = adoptRef(new FAttributes);
    ASSERT_TRUE(path.storeAttributes(*tree));
    // A file is the default kind and backslashes are the default style, so neither is stored.
    // Restoring without them must still turn the folder in read into a file.
    EXPECT_FALSE(tree->hasAttribute("Type"));
    EXPECT_FALSE(tree->hasAttribute("PathType"));
    FNPath read(u"/x/y", FPath::kFolder);
    ASSERT_TRUE(read.restoreAttributes(*tree));
    EXPECT_TRUE(read.isEqual(&path));
    EXPECT_EQ(read.getKind(), FPath::kFile);
    EXPECT_EQ(read.getFileType().getCode(), waveType.getCode());

    FNPath folder(u"/data/Sessions", FPath::kFolder);
    folder.setFileType(waveType);
    OPtr<FAttributes> folderTree = adoptRef(new FAttributes);
    folder.storeAttributes(*folderTree);
    // A folder does store its kind, but drops the file type that was set on it.
    EXPECT_EQ(folderTree->getInt64Value("Type"), FPath::kFolder);
    EXPECT_FALSE(folderTree->hasAttribute("FileType"));

    OPtr<FAttributes> slashTree = adoptRef(new FAttributes);
    slashTree->setCString("Name", "Song.wav");
    slashTree->setCString("Path", "/Data/Sub");
    // Style 2 means a slash folder here as in the stream form, so "/Data/Sub" gains backslashes
    // and a closing separator.
    slashTree->setInt64("PathType", 2);
    ASSERT_TRUE(read.restoreAttributes(*slashTree));
    expectPath(read, u"\\Data\\Sub\\", u"Song.wav");
    EXPECT_EQ(read.getKind(), FPath::kFile);
}

TEST(FNPath, RelativePathsAndTheirResolution)
{
    struct Case {
        const char16_t* base;
        const char16_t* target;
        const char16_t* folder;
        const char16_t* name;
    };
    // One ".." is written for each level that base must climb before the paths join. From "/x/a/b"
    // to "/x/a/f.txt" the result climbs two levels to "/x" and enters "a" again. A target equal to
    // the base becomes ".".
    const Case cases[] = {
        { u"/x/a", u"/x/a/f.txt", u"", u"f.txt" },
        { u"/x/a", u"/x/a/s/t/f.txt", u"s\\t\\", u"f.txt" },
        { u"/x/a/b", u"/x/a/f.txt", u"..\\..\\a\\", u"f.txt" },
        { u"/x/y", u"/x/a/f.txt", u"..\\a\\", u"f.txt" },
        { u"/x/y", u"/f.txt", u"..\\..\\", u"f.txt" },
        { u"/x/y", u"/x/y", u"", u"." },
        { u"/", u"/x/f.txt", u"x\\", u"f.txt" },
    };
    for (const Case& c : cases) {
        FNPath base(c.base, FPath::kFolder);
        FNPath target(c.target, FPath::kFile);
        FNPath relative(base, target);
        expectPath(relative, c.folder, c.name);
        EXPECT_FALSE(relative.isAbsolute());

        // Resolving must lead back to the same target. It returns a new object that the caller
        // owns.
        OPtr<FNPath> resolved = adoptRef(relative.resolveAgainst(base));
        ASSERT_TRUE(resolved);
        EXPECT_TRUE(resolved->isEqual(&target));
    }

    FNPath target(u"/x/a/f.txt", FPath::kFile);
    FNPath base(u"/x/y", FPath::kFolder);
    FNPath fileBase(u"/x/y", FPath::kFile);
    FNPath relative(u"kept", FPath::kFile);
    // Refused are a base that is a file, a target that is the object being written, and a null
    // base. None of these calls alters the path.
    EXPECT_FALSE(relative.makeRelative(&fileBase, &target));
    EXPECT_FALSE(relative.makeRelative(&base, &relative));
    EXPECT_FALSE(relative.makeRelative(nullptr, &target));
    expectPath(relative, u"", u"kept");

    // "/x/a/f.txt" seen from "/x/y" becomes "..\a\f.txt", which has one parent step. It is now
    // relative, so a second call fails until resolveInPlace has restored it.
    EXPECT_TRUE(target.makeRelativeTo(base));
    EXPECT_EQ(target.countParentSteps(), 1);
    EXPECT_FALSE(target.makeRelativeTo(base));
    EXPECT_TRUE(target.resolveInPlace(base));
    EXPECT_EQ(nativeOrUnchanged(target), "/x/a/f.txt");
    // An absolute path has nothing to resolve, and the answer is null.
    EXPECT_EQ(target.resolveAgainst(base), nullptr);

    // The split leaves one ".." in the folder and the other as the name. Both count, so "/x/y/z"
    // goes up two levels.
    FNPath parent(u"../..", FPath::kFolder);
    OPtr<FNPath> up = adoptRef(parent.resolveAgainst(FNPath(u"/x/y/z", FPath::kFolder)));
    EXPECT_EQ(nativeOrUnchanged(*up), "/x");
}

TEST(FNPath, CreatedByNameAndByPathInterfaceIds)
{
    OPtr<FUnknown> byName = adoptRef(ClassFactory::instance()->createObject("FNPath"));
    auto* path = dynamic_cast<FNPath*>(byName.get());
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->isFile());
    EXPECT_TRUE(path->isTypeOf("FPath", true));

    // Both interface ids must create an object that can be used through IPathAccess.
    for (const FUID& id : { IPathAccess::iid, IPathAccess::iidVersion1 }) {
        FUnknown* object = ClassFactory::instance()->createObject(id);
        ASSERT_TRUE(object);
        auto* access = static_cast<IPathAccess*>(object);
        ASSERT_EQ(access->setPath(u"/a/b/", 1), kResultOk);
        char16 buffer[IPathAccess::kBufferSize] = {};
        access->getFolder(buffer);
        EXPECT_EQ(std::u16string(buffer), u"\\a\\");
        int32 kind = -1;
        access->getKind(kind);
        EXPECT_EQ(kind, 1);
        // An unknown kind is a file.
        access->setPath(u"/a/c", -1);
        access->getKind(kind);
        EXPECT_EQ(kind, 0);
        // No OPtr holds this object, so the reference is given back by hand on each round.
        access->release();
    }
}

/*
 * Tests the plug-in's exchange side. A FilterRecord is mapped to an image type and depth class,
 * and file names and paths are built in a per-user exchange folder, which is checked, made and
 * emptied. The image and result files are opened, the four-token image headers are written and
 * read, and the Data.lif hand-over is written. ExchangeFolderTest attaches its own FilterRecord to
 * a CPluginGlobals, so changing m_record changes every later name and path the globals compute.
 * HeaderTest drives the header calls through real files, and HandOverTest compares the hand-over
 * with golden text after putting the folder in. The temporary-folder setting comes from TmpEnv()
 * in PluginEnvTest.
 */
#include "plugin_test_env.h"

#include "host_access.h"
#include "lif_writer.h"
#include "plugin_globals.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace plugin_test;

// Every other field stays zero, so bigDocumentData is null and HostSize uses the 16-bit size.
FilterRecord Record(int16_t mode, int16_t planes, int32_t depth)
{
    FilterRecord record {};
    record.imageMode = mode;
    record.planes = planes;
    record.depth = depth;
    return record;
}

// depthClass is 1, 2 or 3 for 8-, 16- and 32-bit types, and 0 when the type is unsupported.
struct TypeCase {
    int16_t mode;
    int16_t planes;
    int32_t depth;
    EImageType type;
    int32_t depthClass;
};

TEST(PluginImageType, ModePlanesAndDepthGiveTheType)
{
    // Some boundaries: {3,4,16} shows that a fourth plane still gives RGB16, {3,2,8} shows that
    // RGB needs three planes, {10,2,16} is grey with two planes, {1,0,8} shows that grey needs a
    // plane, and depth 1 is refused even with a valid mode.
    const TypeCase cases[] = {
        {3, 3, 8, kImageRgb8, 1},    {3, 4, 16, kImageRgb16, 2},  {16, 3, 32, kImageRgb32, 3},
        {11, 3, 8, kImageRgb8, 1},   {1, 1, 8, kImageGrey8, 1},   {10, 2, 16, kImageGrey16, 2},
        {17, 1, 32, kImageGrey32, 3}, {3, 3, 1, kImageUnsupported, 0}, {3, 2, 8, kImageUnsupported, 0},
        {1, 0, 8, kImageUnsupported, 0}, {4, 4, 8, kImageUnsupported, 0}, {9, 3, 8, kImageUnsupported, 0},
        {2, 1, 8, kImageUnsupported, 0}, {0, 1, 8, kImageUnsupported, 0},
    };
    for (const TypeCase& c : cases) {
        const FilterRecord record = Record(c.mode, c.planes, c.depth);
        // The triple is streamed so that a failing row names itself.
        EXPECT_EQ(HostImageType(record), c.type) << c.mode << "," << c.planes << "," << c.depth;
        EXPECT_EQ(DepthClassOf(HostImageType(record)), c.depthClass);
    }
}

TEST(PluginImageType, SizePrefersTheBigDocumentRecord)
{
    FilterRecord record = Record(3, 3, 8);
    // The first member is the height: {20,30} reads back as width 30 and height 20.
    record.imageSize = {20, 30};
    EXPECT_EQ(HostSize(record).width, 30);
    EXPECT_EQ(HostSize(record).height, 20);
    BigDocumentRecord big {};
    big.imageSize32 = {70000, 90000};
    record.bigDocumentData = &big;
    // Attaching the big record alone changes nothing while its 32-bit flag is zero.
    EXPECT_EQ(HostSize(record).width, 30);   // not asked for yet
    // Once the flag is non-zero, imageSize32 wins, and it carries values such as 90000 that do not
    // fit the 16-bit fields.
    big.PluginUsing32BitCoordinates = 1;
    EXPECT_EQ(HostSize(record).width, 90000);
    EXPECT_EQ(HostSize(record).height, 70000);
}

class ExchangeFolderTest : public PluginEnvTest {
protected:
    // RGB at 16 bits, so the default names end in ".ppm".
    ExchangeFolderTest() : m_record(Record(3, 3, 16)) { m_globals.filterRecord = &m_record; }

    FilterRecord m_record;
    CPluginGlobals m_globals;
};

TEST_F(ExchangeFolderTest, NewRecordStartsEmpty)
{
    // A fresh record has pluginType 1, which PluginTypeText renders as FILTER. The descriptors are
    // -1, which is how the code marks them closed, and every path is empty.
    EXPECT_EQ(m_globals.pluginType, 1);
    EXPECT_EQ(m_globals.imageFile, -1);
    EXPECT_EQ(m_globals.resultFile, -1);
    EXPECT_EQ(m_globals.converter, nullptr);
    EXPECT_STREQ(m_globals.imagePath, "");
    EXPECT_STREQ(m_globals.resultPath, "");
    EXPECT_STREQ(m_globals.handOverPath, "");
}

TEST_F(ExchangeFolderTest, FileNamesFollowTheDepthClass)
{
    std::string image;
    std::string result;
    // Depths 8 and 16 share ".ppm" and 32 gives ".pfm". The base name is the same for all three.
    for (const auto& [depth, extension] : {std::pair {8, ".ppm"}, {16, ".ppm"}, {32, ".pfm"}}) {
        m_record.depth = depth;
        ASSERT_TRUE(m_globals.GetImageFileName(image));
        ASSERT_TRUE(m_globals.GetResultFileName(result));
        EXPECT_EQ(image, std::string("Tessaro_6_professional") + extension);
        EXPECT_EQ(result, std::string("Tessaro_6_professional_Processed") + extension);
    }
    // Mode 4 with three planes has no type, so no name is made. MakeImagePath then fails with
    // kResultParamError and clears imagePath instead of keeping a guess.
    m_record.imageMode = 4;
    EXPECT_FALSE(m_globals.GetImageFileName(image));
    EXPECT_EQ(m_globals.MakeImagePath(), kResultParamError);
    EXPECT_STREQ(m_globals.imagePath, "");
}

TEST_F(ExchangeFolderTest, FolderIsPrivateAndNamedForTheUser)
{
    // MakeImagePath creates the exchange folder if it is absent.
    ASSERT_EQ(m_globals.MakeImagePath(), kResultNoError);
    EXPECT_EQ(std::string(m_globals.imagePath), (Exchange() / "Tessaro_6_professional.ppm").string());
    struct stat info {};
    ASSERT_EQ(::lstat(Exchange().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The folder is made with exactly owner read, write and search.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(m_globals.MakeResultPath(), kResultNoError);
    EXPECT_EQ(std::string(m_globals.resultPath), (Exchange() / "Tessaro_6_professional_Processed.ppm").string());

    // With "/" at the end of the temporary folder, the joined path still has a single separator.
    TmpEnv().Set((Tmp().string() + "/").c_str());   // a trailing "/" is not doubled
    ASSERT_EQ(m_globals.MakeImagePath(), kResultNoError);
    EXPECT_EQ(std::string(m_globals.imagePath), (Exchange() / "Tessaro_6_professional.ppm").string());
}

TEST_F(ExchangeFolderTest, UnusableTmpdirFallsBackToTheLibraryDefault)
{
    // Expected fallback: P_tmpdir, a "/" unless it already ends in one, then the folder prefix and
    // the real uid.
    const std::string expected = std::string(P_tmpdir) + (std::string(P_tmpdir).back() == '/' ? "" : "/") +
                                 "tessaroondrelfilter-" + std::to_string(::getuid());
    // Null stands for an unset variable. Unset, empty and relative values are each rejected the
    // same way.
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/tmp"}) {
        TmpEnv().Set(value);
        char folder[CPluginGlobals::kPathSize];
        ASSERT_TRUE(ExchangeFolderPath(folder));
        EXPECT_EQ(std::string(folder), expected) << (value ? value : "unset");
    }
}

TEST_F(ExchangeFolderTest, EmptyingRemovesFilesAndLinksButKeepsFolders)
{
    fs::create_directories(Exchange() / "sub");
    // Owner-only permissions are needed here, because the refusal test shows that a group- or
    // other-writable folder is turned away.
    fs::permissions(Exchange(), fs::perms::owner_all, fs::perm_options::replace);
    WriteFile(Exchange() / "Tessaro_6_professional_Processed.ppm", "old");
    WriteFile(Exchange() / "Data.lif", "old");
    WriteFile(Exchange() / "sub" / "kept.txt", "kept");
    WriteFile(Root() / "outside.txt", "outside");
    fs::create_symlink(Root() / "outside.txt", Exchange() / "link");

    char folder[CPluginGlobals::kPathSize];
    // With the second argument false the folder is checked but not emptied.
    ASSERT_EQ(m_globals.GetExchangeFolder(folder, false), kResultNoError);
    EXPECT_TRUE(fs::exists(Exchange() / "Data.lif"));   // not asked to empty

    // Making the image path empties the folder first, so stale results and old hand-overs cannot
    // be mistaken for new ones.
    ASSERT_EQ(m_globals.MakeImagePath(), kResultNoError);
    EXPECT_FALSE(fs::exists(Exchange() / "Tessaro_6_professional_Processed.ppm"));
    EXPECT_FALSE(fs::exists(Exchange() / "Data.lif"));
    // The link itself is removed and not followed: its target outside the folder keeps its text,
    // and subfolders with their contents stay.
    EXPECT_FALSE(fs::is_symlink(Exchange() / "link"));
    EXPECT_EQ(ReadFile(Exchange() / "sub" / "kept.txt"), "kept");
    EXPECT_EQ(ReadFile(Root() / "outside.txt"), "outside");
}

TEST_F(ExchangeFolderTest, ForeignOrUnsafeFolderIsRefusedUntouched)
{
    const fs::path victim = Root() / "victim";
    fs::create_directories(victim);
    WriteFile(victim / "precious.txt", "precious");

    // Each refusal must give kResultParamError, leave imagePath empty and leave the link target's
    // file unchanged.
    const auto expectRefused = [&](const char* what) {
        EXPECT_EQ(m_globals.MakeImagePath(), kResultParamError) << what;
        EXPECT_STREQ(m_globals.imagePath, "") << what;
        EXPECT_EQ(ReadFile(victim / "precious.txt"), "precious") << what;
    };

    // A symlink in the folder's place is refused even though it points at a real folder of the
    // same user.
    fs::create_directory_symlink(victim, Exchange());
    expectRefused("link to a folder of ours");
    fs::remove(Exchange());

    WriteFile(Exchange(), "file");
    expectRefused("regular file");
    EXPECT_EQ(ReadFile(Exchange()), "file");
    fs::remove(Exchange());

    // Group- or other-writable folders are refused, and the emptying step never runs, as the
    // planted file shows.
    for (const fs::perms extra : {fs::perms::group_write, fs::perms::others_write}) {
        fs::create_directory(Exchange());
        WriteFile(Exchange() / "planted.txt", "planted");
        fs::permissions(Exchange(), fs::perms::owner_all | extra, fs::perm_options::replace);
        expectRefused("writable by others");
        EXPECT_TRUE(fs::exists(Exchange() / "planted.txt"));
        fs::remove_all(Exchange());
    }
}

TEST_F(ExchangeFolderTest, FolderOfAnotherOwnerIsRefused)
{
    // Changing a folder's owner needs root, so the test skips otherwise. The folder goes to
    // another uid while keeping owner-only bits, so only ownership can cause the refusal.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the folder away";
    fs::create_directory(Exchange());
    fs::permissions(Exchange(), fs::perms::owner_all, fs::perm_options::replace);
    WriteFile(Exchange() / "theirs.txt", "theirs");
    ASSERT_EQ(::chown(Exchange().c_str(), 65534, 65534), 0);
    EXPECT_EQ(m_globals.MakeImagePath(), kResultParamError);
    EXPECT_TRUE(fs::exists(Exchange() / "theirs.txt"));
}

TEST_F(ExchangeFolderTest, PathTooLongFailsWithoutCutting)
{
    // The folder alone is kPathSize - 9 characters, so the folder plus separator and file name
    // cannot fit.
    const std::string longTmp = "/" + std::string(CPluginGlobals::kPathSize - 10, 'x');
    TmpEnv().Set(longTmp.c_str());
    // Stale contents show that a failed call clears its output instead of leaving it or cutting it
    // short.
    std::strcpy(m_globals.imagePath, "stale");
    EXPECT_EQ(m_globals.MakeImagePath(), kResultParamError);
    EXPECT_STREQ(m_globals.imagePath, "");
    char folder[CPluginGlobals::kPathSize] = "stale";
    EXPECT_EQ(m_globals.GetExchangeFolder(folder, true), kResultParamError);
    EXPECT_STREQ(folder, "");

    char joined[8];
    // "/ab" + "/" + "cde" is 7 characters plus the terminator, which fills the 8-byte buffer
    // exactly. "cdef" would need 9 bytes, so the call fails and leaves an empty string.
    EXPECT_TRUE(JoinPath(joined, sizeof joined, "/ab", "cde"));   // 7 characters and the zero
    EXPECT_STREQ(joined, "/ab/cde");
    EXPECT_FALSE(JoinPath(joined, sizeof joined, "/ab", "cdef"));
    EXPECT_STREQ(joined, "");
    // An empty folder gives the bare name with no leading "/".
    EXPECT_TRUE(JoinPath(joined, sizeof joined, "", "name"));
    EXPECT_STREQ(joined, "name");
}

TEST_F(ExchangeFolderTest, FilesAreNotOpenedThroughLinks)
{
    ASSERT_EQ(m_globals.MakeImagePath(), kResultNoError);
    ASSERT_EQ(m_globals.MakeResultPath(), kResultNoError);
    WriteFile(Root() / "target.txt", "target");
    // Both names are made links to an outside file before opening.
    fs::create_symlink(Root() / "target.txt", m_globals.imagePath);
    fs::create_symlink(Root() / "target.txt", m_globals.resultPath);
    // Opening through a link fails with kResultOpenError, the target is not written, and both
    // descriptors stay -1.
    EXPECT_EQ(m_globals.OpenImageFile(), kResultOpenError);
    EXPECT_EQ(m_globals.OpenResultFile(), kResultOpenError);
    EXPECT_EQ(ReadFile(Root() / "target.txt"), "target");
    EXPECT_EQ(m_globals.imageFile, -1);
    EXPECT_EQ(m_globals.resultFile, -1);

    // Only a regular file is read back: neither a folder nor a fifo (which would block) under the name.
    fs::remove(m_globals.resultPath);
    // A folder or a fifo under the result name is refused. A fifo would block a reading open.
    fs::create_directory(m_globals.resultPath);
    EXPECT_EQ(m_globals.OpenResultFile(), kResultOpenError);
    fs::remove(m_globals.resultPath);
    ASSERT_EQ(::mkfifo(m_globals.resultPath, 0600), 0);
    EXPECT_EQ(m_globals.OpenResultFile(), kResultOpenError);
    fs::remove(m_globals.resultPath);

    fs::remove(m_globals.imagePath);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // A pipe's write end is put in as the open image descriptor.
    m_globals.imageFile = fds[1];
    // OpenImageFile closes that descriptor before opening the new file, which is why reading the
    // pipe then sees end of file.
    ASSERT_EQ(m_globals.OpenImageFile(), kResultNoError);   // the open one is closed first
    char byte = 0;
    EXPECT_EQ(::read(fds[0], &byte, 1), 0);   // end of file: no writer is left
    ::close(fds[0]);
    struct stat info {};
    ASSERT_EQ(::stat(m_globals.imagePath, &info), 0);
    // The new image file gets owner read and write only.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(m_globals.CloseImageFile(), kResultNoError);
    EXPECT_EQ(m_globals.imageFile, -1);
    // Closing an already closed file returns kResultNoError.
    EXPECT_EQ(m_globals.CloseImageFile(), kResultNoError);   // closed counts as closed with success

    WriteFile(m_globals.resultPath, "P6\n");
    EXPECT_EQ(m_globals.OpenResultFile(), kResultNoError);
    EXPECT_EQ(m_globals.CloseResultFile(), kResultNoError);
}

TEST(PluginBytes, ArgumentFaultsThrowAndShortTransfersFail)
{
    char byte = 0;
    // Returns the code of the EError thrown by the call, or 0 when nothing is thrown.
    const auto code = [](auto call) {
        try {
            call();
        } catch (const EError& e) {
            return e.Code();
        }
        return int16_t(0);
    };
    // A negative descriptor, a null buffer and a zero length each count as argument faults and
    // throw kResultInternalError. Zero length counts even with a valid descriptor.
    EXPECT_EQ(code([&] { CPluginGlobals::WriteBytes(-1, &byte, 1); }), kResultInternalError);
    EXPECT_EQ(code([&] { CPluginGlobals::WriteBytes(1, nullptr, 1); }), kResultInternalError);
    EXPECT_EQ(code([&] { CPluginGlobals::ReadBytes(0, &byte, 0); }), kResultInternalError);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_TRUE(CPluginGlobals::WriteBytes(fds[1], "ab", 2));
    ::close(fds[1]);
    char buffer[4] = {};
    // Only two bytes precede end of file, so asking for three returns false instead of throwing.
    EXPECT_FALSE(CPluginGlobals::ReadBytes(fds[0], buffer, 3));   // only two bytes came
    ::close(fds[0]);
}

class HeaderTest : public PluginEnvTest {
protected:
    // Opens a fresh file as the image descriptor, writes the header through WriteHeader, closes
    // it, and returns the bytes that landed on disk.
    std::string WriteThroughFile(const SImageHeader& header, int16_t& result)
    {
        const fs::path path = Root() / "header";
        m_globals.imageFile = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        result = m_globals.WriteHeader(header);
        m_globals.CloseImageFile();
        return ReadFile(path);
    }

    // Any earlier result file is closed first. The new one stays open so the caller can read on
    // from where ReadHeader stopped.
    int16_t ReadFrom(const std::string& bytes, SImageHeader& header)
    {
        const fs::path path = Root() / "header";
        WriteFile(path, bytes);
        m_globals.CloseResultFile();
        m_globals.resultFile = ::open(path.c_str(), O_RDONLY);
        return m_globals.ReadHeader(header);
    }

    static SImageHeader Header(const char* magic, uint32_t width, uint32_t height, int32_t maxValue)
    {
        SImageHeader header;
        // strncpy copies at most one byte less than the field, and the header is
        // default-constructed.
        std::strncpy(header.magic, magic, sizeof header.magic - 1);
        header.width = width;
        header.height = height;
        header.maxValue = maxValue;
        return header;
    }

    CPluginGlobals m_globals;
};

TEST_F(HeaderTest, WritesFourLinesAndRefusesLongTokens)
{
    int16_t result = 1;
    // Each token is followed by a single "\n", giving four lines and nothing else.
    EXPECT_EQ(WriteThroughFile(Header("P6", 3, 2, 65535), result), "P6\n3\n2\n65535\n");
    EXPECT_EQ(result, kResultNoError);
    EXPECT_EQ(WriteThroughFile(Header("PF", 3, 2, -1), result), "PF\n3\n2\n-1\n");
    EXPECT_EQ(result, kResultNoError);
    // 31 'M's write 31 + 1 bytes for the magic line plus "1\n1\n1\n", 6 bytes, so 38 in all.
    EXPECT_EQ(WriteThroughFile(Header(std::string(31, 'M').c_str(), 1, 1, 1), result).size(), 32u + 6u);
    EXPECT_EQ(result, kResultNoError);
    // A 32-character magic is refused with kResultParamError and writes nothing, even though the
    // reader accepts one of that length.
    EXPECT_EQ(WriteThroughFile(Header(std::string(32, 'M').c_str(), 3, 2, 65535), result), "");
    EXPECT_EQ(result, kResultParamError);
}

TEST_F(HeaderTest, FailingWritesGiveTheWriteError)
{
    // Writes to /dev/full fail, and that failure must become kResultWriteError.
    m_globals.imageFile = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(m_globals.imageFile, 0);
    EXPECT_EQ(m_globals.WriteHeader(Header("P6", 3, 2, 65535)), kResultWriteError);
    m_globals.CloseImageFile();

    // SIGPIPE is ignored so that writing to a pipe with no reader returns an error instead of
    // ending the test process. The old handler is restored afterwards.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    m_globals.imageFile = fds[1];
    EXPECT_EQ(m_globals.WriteHeader(Header("P6", 3, 2, 65535)), kResultWriteError);
    m_globals.CloseImageFile();
    std::signal(SIGPIPE, previous);
}

struct ReadCase {
    std::string bytes;
    int16_t result;
    const char* magic;
    uint32_t width;
    uint32_t height;
    // Expected maxValue, named after the fourth header token.
    int32_t fourth;
};

TEST_F(HeaderTest, ReadsTokensByteByByte)
{
    // Tokens end at "\n" or " ". "-1.0" reads as -1. A negative width reads as 0. Width 2147483648
    // and height 4294967297 read as 0. "+7x" reads as 7. 99999999999 is clamped to INT32_MAX. A
    // "\r" stays in the magic. A leading "# c" is not skipped, so the tokens are "#", "c", "P6"
    // and "3". A magic of 32 characters is read but 33 is refused.
    const ReadCase cases[] = {
        {"P6\n3\n2\n65535\nXY", kResultNoError, "P6", 3, 2, 65535},
        {"P6\n3 2\n65535\nXY", kResultNoError, "P6", 3, 2, 65535},
        {"PF\n3\n2\n-1.0\nXY", kResultNoError, "PF", 3, 2, -1},
        {"P6\n-5\n2\n255\nXY", kResultNoError, "P6", 0, 2, 255},
        {"P6\n2147483648\n4294967297\n255\nXY", kResultNoError, "P6", 0, 0, 255},
        {"P6\n2147483647\n+7x\n99999999999\nXY", kResultNoError, "P6", 2147483647u, 7, INT32_MAX},
        {"P6\r\n3\n2\n65535\nXY", kResultNoError, "P6\r", 3, 2, 65535},
        {"# c\nP6\n3\n2\n", kResultNoError, "#", 0, 0, 3},
        {std::string(40, 'A'), kResultParamError, "", 0, 0, 0},
        {"P6\n3\n", kResultParamError, "", 0, 0, 0},
        {"", kResultParamError, "", 0, 0, 0},
        {std::string(32, 'A') + "\n1\n1\n1\n", kResultNoError, "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", 1, 1, 1},
        {std::string(33, 'A') + "\n1\n1\n1\n", kResultParamError, "", 0, 0, 0},
    };
    for (const ReadCase& c : cases) {
        SImageHeader header = Header("stale", 9, 9, 9);
        EXPECT_EQ(ReadFrom(c.bytes, header), c.result) << c.bytes;
        if (c.result != kResultNoError) continue;
        EXPECT_STREQ(header.magic, c.magic) << c.bytes;
        EXPECT_EQ(header.width, c.width) << c.bytes;
        EXPECT_EQ(header.height, c.height) << c.bytes;
        EXPECT_EQ(header.maxValue, c.fourth) << c.bytes;
        // Since the reader takes one byte at a time, it consumes exactly the separator after the
        // fourth token and leaves the descriptor at the first pixel.
        if (c.bytes.ends_with("XY")) {   // the position is the first pixel byte
            char pixel = 0;
            ASSERT_EQ(::read(m_globals.resultFile, &pixel, 1), 1);
            EXPECT_EQ(pixel, 'X') << c.bytes;
        }
    }
    m_globals.CloseResultFile();
    SImageHeader header;
    // With no result file open, ReadHeader returns kResultParamError instead of reading.
    EXPECT_EQ(m_globals.ReadHeader(header), kResultParamError);   // nothing open reads as nothing
}

class HandOverTest : public ExchangeFolderTest {
protected:
    // Each "@FOLDER@", 8 characters, is replaced by the folder, searching again from the start
    // each time.
    static std::string Golden(const std::string& folder)
    {
        std::string text = ReadFile(fs::path(TESSARO_TEST_DATA_DIR) / "Data.lif.golden");
        for (size_t at; (at = text.find("@FOLDER@")) != std::string::npos;) text.replace(at, 8, folder);
        return text;
    }
};

TEST_F(HandOverTest, WritesTheGoldenText)
{
    // WriteHandOverFile makes the exchange folder, writes Data.lif there and stores that path in
    // handOverPath.
    ASSERT_EQ(m_globals.WriteHandOverFile(), kResultNoError);
    const fs::path path = Exchange() / "Data.lif";
    EXPECT_EQ(std::string(m_globals.handOverPath), path.string());
    const std::string text = ReadFile(path);
    EXPECT_EQ(text, Golden(Exchange().string()));
    // Thirteen lines, each ending in "\r\n".
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 13);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 13);

    // At depth 32 the result name in ExportImage switches to ".pfm".
    m_record.depth = 32;
    ASSERT_EQ(m_globals.WriteHandOverFile(), kResultNoError);
    EXPECT_NE(ReadFile(path).find("<ExportImage>Tessaro_6_professional_Processed.pfm</ExportImage>\r\n"),
              std::string::npos);
}

TEST_F(HandOverTest, EscapesMarkupInTheFolder)
{
    // A folder name containing "&", "<" and ">" checks that these are written as entities in the
    // hand-over.
    const fs::path tmp = Root() / "a&b<c>";
    fs::create_directory(tmp);
    TmpEnv().Set(tmp.c_str());
    ASSERT_EQ(m_globals.WriteHandOverFile(), kResultNoError);
    const std::string folder = (tmp / ("tessaroondrelfilter-" + std::to_string(::getuid()))).string();
    std::string escaped = folder;
    escaped.replace(escaped.find("a&b<c>"), 6, "a&amp;b&lt;c&gt;");
    EXPECT_EQ(ReadFile(fs::path(folder) / "Data.lif"), Golden(escaped));

    // The program's side reads a committed copy of this text; it must stay what the writer produces.
    EXPECT_EQ(ReadFile(fs::path(TESSARO_TEST_DATA_DIR) / "Data_escaped.lif.golden"),
              Golden("/tmp/a&amp;b&lt;c&gt;/tessaroondrelfilter-1000"));
}

TEST_F(HandOverTest, PluginTypeText)
{
    CLifWriter writer;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    // The read end is already closed when the writer is given the write end.
    writer.OpenDescriptor(fds[1]);
    // 0 gives EXPORT, 1 gives FILTER, and any other value, negative included, gives UNKNOWN.
    for (const auto& [type, text] : {std::pair {0, "EXPORT"}, {1, "FILTER"}, {7, "UNKNOWN"}, {-1, "UNKNOWN"}}) {
        writer.WriteElement("PluginType", CLifWriter::PluginTypeText(type));
        EXPECT_TRUE(writer.Text().ends_with(std::string("<PluginType>") + text + "</PluginType>\r\n"));
    }
    // Close succeeds here and leaves Text() empty.
    EXPECT_TRUE(writer.Close());
    EXPECT_TRUE(writer.Text().empty());
}

// Replacement open function: it returns a /dev/full descriptor, so every later write fails.
int OpenFullDevice(const char*) { return ::open("/dev/full", O_WRONLY); }

TEST_F(HandOverTest, FailuresToCreateOrWriteEndTheStep)
{
    fs::create_directory(Exchange());
    // Without owner write the hand-over cannot be created, and the error is kResultParamError.
    fs::permissions(Exchange(), fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
    if (::geteuid() != 0) {   // root writes into a read-only folder anyway
        EXPECT_EQ(m_globals.WriteHandOverFile(), kResultParamError);
        EXPECT_FALSE(fs::exists(Exchange() / "Data.lif"));
    }
    fs::permissions(Exchange(), fs::perms::owner_all, fs::perm_options::replace);

    // A failing write also ends the step with kResultParamError. Passing nullptr afterwards brings
    // back the normal open, and the next call succeeds.
    CLifWriter::SetOpenFunction(OpenFullDevice);
    EXPECT_EQ(m_globals.WriteHandOverFile(), kResultParamError);
    CLifWriter::SetOpenFunction(nullptr);
    EXPECT_EQ(m_globals.WriteHandOverFile(), kResultNoError);

    // The temporary folder does not exist, so the exchange folder cannot be made inside it.
    TmpEnv().Set((Root() / "missing").c_str());   // no folder to make the exchange folder in
    EXPECT_EQ(m_globals.WriteHandOverFile(), kResultParamError);
}

}   // namespace

/*
 * Tests how the plug-in finds the program folder from plugin.ini: the parse rules for the value,
 * the size and file-kind limits, which user folder is searched, and the INI reader's section and
 * key lookup underneath. ProgramFolderTest writes the file into the fixture's data folder and
 * reads it back through CPluginGlobals::ReadProgramFolder. Every failed read must also empty the
 * output string.
 */
#include "plugin_test_env.h"

#include "ini_reader.h"
#include "plugin_globals.h"

namespace {

using namespace plugin_test;

class ProgramFolderTest : public PluginEnvTest {
protected:
    fs::path XdgIni() const { return Data() / "tessaro" / "plugin.ini"; }

    // Presets "stale" so a failure that leaves old text in the output is caught; success returns
    // the folder with a trailing slash added.
    std::optional<std::string> Read() const
    {
        std::string folder = "stale";
        if (!CPluginGlobals::ReadProgramFolder(folder)) {
            EXPECT_EQ(folder, "");
            return std::nullopt;
        }
        return folder;
    }

    std::optional<std::string> ReadContent(const std::string& content)
    {
        fs::create_directories(XdgIni().parent_path());
        WriteFile(XdgIni(), content);
        return Read();
    }
};

struct IniCase {
    std::string content;
    std::optional<std::string> folder;
};

TEST_F(ProgramFolderTest, ContentGivesTheFolder)
{
    std::string seventeenSections;
    for (int i = 0; i < 17; ++i) seventeenSections += "[General]\n";
    // Expected outcomes: CRLF and blanks around key and value are dropped; a last line without a
    // newline, a key before any section, lower-case names, seventeen sections and an empty value
    // all fail; quotes are stripped with backslash escapes undone, while an unclosed quote is kept
    // as text; a second = stays in the value.
    const IniCase cases[] = {
        {"[General]\nApplicationPath=/opt/tessaro\nMaxImages=1\n", "/opt/tessaro/"},
        {"[General]\r\nApplicationPath=/opt/tessaro\r\nMaxImages=1\r\n", "/opt/tessaro/"},
        {"[General]\r\n ApplicationPath \t=\t /opt/my folder/ \t\r\n", "/opt/my folder/"},
        {"[General]\nApplicationPath=/opt/tessaro", std::nullopt},
        {"ApplicationPath=/x\n[General]\n", std::nullopt},
        {"[General]\nOther=1\n[Other]\nApplicationPath=/y\n", "/y/"},
        {"[general]\napplicationpath=/z\n", std::nullopt},
        {seventeenSections + "ApplicationPath=/w\n", std::nullopt},
        {"[General]\nApplicationPath=\"/opt/a,b\"\n", "/opt/a,b/"},
        {"[General]\nApplicationPath=\"/opt/q\\\"x\\\\y\"\n", "/opt/q\"x\\y/"},
        {"[General]\nApplicationPath=\"/opt/half\n", "\"/opt/half/"},
        {"[General]\nApplicationPath=\n", std::nullopt},
        {"[General]\nApplicationPath=/a=b\n", "/a=b/"},
        {"\n\n\n", std::nullopt},
    };
    for (const IniCase& c : cases) EXPECT_EQ(ReadContent(c.content), c.folder) << c.content;
}

TEST_F(ProgramFolderTest, FileSizeLimits)
{
    const std::string head = "[General]\nApplicationPath=/opt/t";
    // Builds a file of exactly size bytes: the head, x padding and one newline; 1022 bytes are
    // read and 1023 are refused.
    const auto sized = [&](size_t size) { return head + std::string(size - head.size() - 1, 'x') + "\n"; };
    EXPECT_EQ(ReadContent(sized(1022)), "/opt/t" + std::string(1022 - head.size() - 1, 'x') + "/");
    EXPECT_EQ(ReadContent(sized(1023)), std::nullopt);
    EXPECT_EQ(ReadContent(""), std::nullopt);
    fs::remove(XdgIni());
    EXPECT_EQ(Read(), std::nullopt);
}

TEST_F(ProgramFolderTest, LinkOrFolderIsNotRead)
{
    fs::create_directories(XdgIni().parent_path());
    WriteFile(Root() / "elsewhere.ini", "[General]\nApplicationPath=/evil\n");
    // A symbolic link to a readable file, and later a directory in the file's place, must both be
    // refused.
    fs::create_symlink(Root() / "elsewhere.ini", XdgIni());
    EXPECT_EQ(Read(), std::nullopt);
    fs::remove(XdgIni());
    fs::create_directory(XdgIni());
    EXPECT_EQ(Read(), std::nullopt);
}

TEST_F(ProgramFolderTest, FolderFollowsTheProgramsUserFolderRule)
{
    const std::string content = "[General]\nApplicationPath=/from/";
    const fs::path local = Home() / ".local" / "share" / "tessaro";
    const fs::path old = Home() / "Tessaro Ondrel";
    fs::create_directories(local);
    WriteFile(local / "plugin.ini", content + "local\n");
    fs::create_directories(Data() / "tessaro");
    WriteFile(XdgIni(), content + "xdg\n");

    EXPECT_EQ(Read(), "/from/xdg/");
    // An unset or relative XDG_DATA_HOME falls back to the .local/share folder under HOME.
    for (const char* value : {static_cast<const char*>(nullptr), "relative/data"}) {
        DataEnv().Set(value);
        EXPECT_EQ(Read(), "/from/local/");
    }

    // Only the old folder: the program keeps writing there.
    fs::create_directories(old);
    WriteFile(old / "plugin.ini", content + "old\n");
    EXPECT_EQ(Read(), "/from/local/");   // both present: the new place
    fs::remove_all(local);
    // Traced: once the .local/share file is gone, the old folder answers; an absolute
    // XDG_DATA_HOME wins again, and without its file the old folder answers once more.
    EXPECT_EQ(Read(), "/from/old/");
    DataEnv().Set(Data().c_str());
    EXPECT_EQ(Read(), "/from/xdg/");
    fs::remove_all(Data() / "tessaro");
    EXPECT_EQ(Read(), "/from/old/");
}

TEST(PluginIniReader, SectionAndKeyWalk)
{
    // The process id in the name keeps parallel runs from sharing one file.
    const fs::path path = fs::temp_directory_path() / ("plugin-ini-" + std::to_string(::getpid()) + ".ini");
    std::ofstream(path, std::ios::binary) << "[A]\nk=1\n[B]\nk=2\n x [ y ] z \nk=3\n";
    CIniReader reader;
    ASSERT_TRUE(reader.Load(path.c_str()));
    EXPECT_STREQ(reader.GetValue("A", "k"), "1");
    EXPECT_STREQ(reader.GetValue("B", "k"), "2");
    EXPECT_STREQ(reader.GetValue("x   y   z", "k"), "3");   // brackets anywhere become blanks
    EXPECT_EQ(reader.GetValue("C", "k"), nullptr);
    EXPECT_EQ(reader.GetValue("A", "missing"), nullptr);
    EXPECT_FALSE(reader.Load(nullptr));
    EXPECT_EQ(reader.GetValue("A", "k"), nullptr);   // a failed load forgets the old text
    fs::remove(path);
}

}   // namespace

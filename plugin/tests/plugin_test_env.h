// A temporary folder per test with TMPDIR, HOME and XDG_DATA_HOME pointed into it, restored afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace plugin_test {

namespace fs = std::filesystem;

// Sets one environment variable for the object's lifetime; the destructor puts back the value seen
// at construction, or unsets the variable if it had none.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) m_old = old;
        Set(value);
    }
    ~ScopedEnv()
    {
        if (m_old) ::setenv(m_name.c_str(), m_old->c_str(), 1);
        else ::unsetenv(m_name.c_str());
    }
    // A null value unsets the variable instead of setting it.
    void Set(const char* value)
    {
        if (value) ::setenv(m_name.c_str(), value, 1);
        else ::unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

class PluginEnvTest : public ::testing::Test {
protected:
    // m_root is declared before the three ScopedEnv members, so it is built first and their paths
    // exist; the folders themselves are only created in the body.
    PluginEnvTest()
        : m_root(MakeRoot()), m_tmp("TMPDIR", (m_root / "tmp").c_str()), m_home("HOME", (m_root / "home").c_str()),
          m_data("XDG_DATA_HOME", (m_root / "data").c_str())
    {
        fs::create_directories(m_root / "tmp");
        fs::create_directories(m_root / "home");
        fs::create_directories(m_root / "data");
    }
    // Owner access is restored on the exchange folder first, so remove_all can enter it even if a
    // test narrowed its permissions; errors are ignored.
    ~PluginEnvTest() override
    {
        std::error_code ec;
        fs::permissions(Exchange(), fs::perms::owner_all, ec);
        fs::remove_all(m_root, ec);
    }

    const fs::path& Root() const { return m_root; }
    fs::path Tmp() const { return m_root / "tmp"; }
    fs::path Home() const { return m_root / "home"; }
    fs::path Data() const { return m_root / "data"; }
    // One exchange folder per user id under the test's TMPDIR.
    fs::path Exchange() const { return Tmp() / ("tessaroondrelfilter-" + std::to_string(::getuid())); }

    ScopedEnv& TmpEnv() { return m_tmp; }
    ScopedEnv& HomeEnv() { return m_home; }
    ScopedEnv& DataEnv() { return m_data; }

    static void WriteFile(const fs::path& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    static std::string ReadFile(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    // mkdtemp rewrites the XXXXXX in place; if it fails, the test is marked failed but the
    // unchanged pattern is still returned.
    static fs::path MakeRoot()
    {
        std::string pattern = (fs::temp_directory_path() / "plugin-test-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        return fs::path(pattern);
    }

    fs::path m_root;
    ScopedEnv m_tmp;
    ScopedEnv m_home;
    ScopedEnv m_data;
};

}   // namespace plugin_test

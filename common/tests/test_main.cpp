// Shared main of every test program: no test may touch the real per-user folders, so HOME and the
// XDG folders point into a fresh temporary folder before anything reads them. The OpenCL compiler
// cache stays outside it, under the build folder, so kernel builds stay cached between runs.
#include "test_doubles.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// A plain application object; a test program that needs its own kind defines this function itself.
__attribute__((weak)) QApplication* TessaroCreateTestApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

int main(int argc, char** argv)
{
    char pattern[] = "/tmp/tessaro-test-XXXXXX";
    const char* home = mkdtemp(pattern);
    if (!home) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string h(home);
    setenv("HOME", home, 1);
    for (const char* sub : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const std::string dir = h + "/" + (std::string(sub) == "XDG_DATA_HOME" ? ".local/share"
                                           : std::string(sub) == "XDG_CONFIG_HOME" ? ".config" : ".cache");
        std::filesystem::create_directories(dir);
        setenv(sub, dir.c_str(), 1);
    }
    // Qt wants a private runtime folder; without one it warns on every start.
    const std::string runtime = h + "/.runtime";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
#ifdef TESSARO_POCL_CACHE_DIR
    std::filesystem::create_directories(TESSARO_POCL_CACHE_DIR);
    setenv("POCL_CACHE_DIR", TESSARO_POCL_CACHE_DIR, 1);
#endif
    setenv("QT_QPA_PLATFORM", "offscreen", 0);   // keep a caller's choice (xcb under Xvfb)

    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QApplication> app(TessaroCreateTestApplication(argc, argv));
    const int result = RUN_ALL_TESTS();
    app.reset();

    std::error_code ignored;
    std::filesystem::remove_all(h, ignored);
    return result;
}

// Shared main of every test program: no test may touch the real per-user folders, so HOME and the
// XDG folders point into a fresh temporary folder before anything reads them. The OpenCL compiler
// cache is shared through a folder under the build folder, so kernel builds stay cached between runs.
#include "test_doubles.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A plain application object; a test program that needs its own kind defines this function itself.
__attribute__((weak)) QApplication* TessaroCreateTestApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

namespace {

namespace fs = std::filesystem;

bool IsCacheTempFile(const fs::path& path) { return path.filename().string().rfind("tempfile", 0) == 0; }

// Links every finished file of the kernel cache under from to the same place under to, where it is not
// there yet. A link is made in one step, so a reader never sees half a file; a program's bitcode comes
// last, since the runtime takes a program folder with bitcode as built.
void LinkCacheFiles(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    if (!fs::is_directory(from, ec)) return;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec) && !IsCacheTempFile(it->path())) files.push_back(it->path());
    }
    std::stable_partition(files.begin(), files.end(),
                          [](const fs::path& file) { return file.filename() != "program.bc"; });
    for (const fs::path& file : files) {
        const fs::path target = to / fs::relative(file, from, ec);
        if (ec) continue;
        fs::create_directories(target.parent_path(), ec);
        fs::create_hard_link(file, target, ec);   // fails harmlessly when the file is there already
    }
}

}  // namespace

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
    // The OpenCL runtime's cache is not safe for several processes building the same program at once, and
    // the test programs run side by side. So each process works in a cache of its own, seeded from the
    // shared one, and hands what it built back to it when it ends.
    const fs::path sharedCache(TESSARO_POCL_CACHE_DIR);
    const fs::path poclCache = fs::path(h) / "pocl-cache";
    fs::create_directories(sharedCache);
    fs::create_directories(poclCache);
    LinkCacheFiles(sharedCache, poclCache);
    setenv("POCL_CACHE_DIR", poclCache.c_str(), 1);
#endif
    setenv("QT_QPA_PLATFORM", "offscreen", 0);   // keep a caller's choice (xcb under Xvfb)

    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QApplication> app(TessaroCreateTestApplication(argc, argv));
    const int result = RUN_ALL_TESTS();
    app.reset();
#ifdef TESSARO_POCL_CACHE_DIR
    LinkCacheFiles(poclCache, sharedCache);
#endif

    std::error_code ignored;
    std::filesystem::remove_all(h, ignored);
    return result;
}

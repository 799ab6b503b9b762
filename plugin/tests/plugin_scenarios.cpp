#include "plugin_scenarios.h"

#include "filter_host.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plugin_scenarios {

namespace {

namespace fs = std::filesystem;
using filter_host::FilterHost;
using filter_host::HandleMode;

// Matched as a substring of captured standard error, so it carries the newline that ends the
// printed line.
constexpr const char* kWarning = "This plug-in requires Adobe Photoshop\u00ae 3.0 or later functionality.\n";

class Checks {
public:
    Outcome outcome;
    // Records a failed condition with its message and returns the condition so callers can stop
    // early; it only ever clears passed, never sets it.
    bool Expect(bool condition, const std::string& what)
    {
        if (!condition) {
            outcome.passed = false;
            outcome.message += what + "\n";
        }
        return condition;
    }
    template <typename A, typename B>
    bool Equal(const A& found, const B& expected, const std::string& what)
    {
        if (found == expected) return true;
        std::ostringstream text;
        text << what << ": got " << found << ", expected " << expected;
        return Expect(false, text.str());
    }
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The count includes the . and .. entries and the directory's own descriptor, so only differences
// between two calls mean anything.
int OpenDescriptors()
{
    int count = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (::readdir(dir)) ++count;
        ::closedir(dir);
    }
    return count;
}

class EnvVar {
public:
    // Remembers the previous value, or that there was none, so the destructor can put it back or
    // remove the variable.
    EnvVar(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvVar()
    {
        if (m_old) ::setenv(m_name.c_str(), m_old->c_str(), 1);
        else ::unsetenv(m_name.c_str());
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

fs::path MakeRoot()
{
    const char* tmp = std::getenv("TMPDIR");
    // TMPDIR is used only when it is absolute; mkdtemp fills the XXXXXX in place, and an empty
    // path comes back if it fails.
    std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/plugin-run-XXXXXX";
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

struct EnvOptions {
    std::string mode = "invert";
    std::string tmpName = "tmp";
    std::string programFolderName = "program";
    bool crlf = false;
};

// Fresh TMPDIR, HOME and XDG_DATA_HOME for one run, and plugin.ini naming a program folder that holds
// the stand-in program as "tessaro".
class RunEnv {
public:
    // Members start in declaration order, so m_root is set before the variables built from it;
    // TMPDIR is replaced before any scenario code calls Exchange, which reads it back from the
    // environment.
    RunEnv(const Context& context, const EnvOptions& options = {})
        : m_root(MakeRoot()), m_tmp("TMPDIR", (m_root / options.tmpName).string()),
          m_home("HOME", (m_root / "home").string()), m_data("XDG_DATA_HOME", (m_root / "data").string()),
          m_marker("FAKE_TESSARO_MARKER", (m_root / "marker.txt").string()), m_mode("FAKE_TESSARO_MODE", options.mode)
    {
        fs::create_directories(m_root / options.tmpName);
        fs::create_directories(m_root / "home");
        fs::create_directories(m_root / "data" / "tessaro");
        m_program = m_root / options.programFolderName;
        fs::create_directories(m_program);
        fs::copy_file(context.fakeProgram, m_program / "tessaro");
        // Owner gets full rights and the group read and execute, so the copied program is
        // executable for the launcher.
        fs::permissions(m_program / "tessaro", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
        const char* end = options.crlf ? "\r\n" : "\n";
        WriteIni(std::string("[General]") + end + "ApplicationPath=" + m_program.string() + end);
    }
    ~RunEnv()
    {
        // Errors are ignored so the clean-up never throws from a destructor; the EnvVar members
        // are restored after this body runs.
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    void WriteIni(const std::string& text) const { WriteFile(Ini(), text); }
    fs::path Ini() const { return m_root / "data" / "tessaro" / "plugin.ini"; }
    fs::path Program() const { return m_program; }
    fs::path Exchange() const
    {
        // Follows the TMPDIR in force when called, so it names the folder under this environment's
        // tmp only while the RunEnv lives.
        return fs::path(std::getenv("TMPDIR")) / ("tessaroondrelfilter-" + std::to_string(::getuid()));
    }
    bool ProgramStarted() const { return fs::exists(m_root / "marker.txt"); }
    std::string Marker() const { return ReadFile(m_root / "marker.txt"); }

private:
    fs::path m_root;
    EnvVar m_tmp;
    EnvVar m_home;
    EnvVar m_data;
    EnvVar m_marker;
    EnvVar m_mode;
    fs::path m_program;
};

// The 16-bit in, out and mask rectangles all equal to r.
bool RectsAre(const FilterRecord& record, const HostRect& r)
{
    // Compares raw bytes, so every field of each 16-bit rectangle must match.
    return std::memcmp(&record.inRect, &r, sizeof r) == 0 && std::memcmp(&record.outRect, &r, sizeof r) == 0 &&
           std::memcmp(&record.maskRect, &r, sizeof r) == 0;
}

// The run stopped before the program: no hand-over written, nothing started.
void ExpectStoppedBeforeLaunch(const RunEnv& env, Checks& checks)
{
    checks.Expect(!fs::exists(env.Exchange() / "Data.lif"), "Data.lif written");
    checks.Expect(!env.ProgramStarted(), "the program was started");
}

bool LoadHost(const Context& context, FilterHost& host, Checks& checks)
{
    std::string error;
    // The load error becomes the failure message, so a missing library or entry point is reported
    // once and the scenario stops.
    return checks.Expect(host.Load(context.library, error), error);
}

void ExpectBalanced(const FilterHost& host, Checks& checks)
{
    std::string why;
    checks.Expect(host.LocksBalanced(why), why);
}

// A host's order of calls for one filter run; the result is start's.
int16_t RunFilter(FilterHost& host, Checks& checks)
{
    // Prepare and finish must both return 0 whatever start returns; the lock balance is checked
    // after all three calls.
    checks.Equal(host.Call(kSelectorPrepare), 0, "prepare");
    const int16_t result = host.Call(kSelectorStart);
    checks.Equal(host.Call(kSelectorFinish), 0, "finish");
    ExpectBalanced(host, checks);
    return result;
}

// Types 4 to 6 are the grey kinds.
bool IsGrey(int type) { return type >= 4; }

// The inverse of a host sample after the round trip through the two converters and the stand-in program.
double Inverse(int type, double value)
{
    float back = 0.0f;
    // Sorts types 1 and 4, 2 and 5, and 3 and 6 into the 8-bit, 16-bit and float cases. For 8
    // bits, 10 becomes 245; for 16 bits, 32768 becomes 65535 in the file and 0 back in the host.
    switch ((type - 1) % 3) {
    case 0: back = float(255 - int(value)); break;
    case 1: {
        float file = std::trunc(float(value) * 1.999969482421875f);
        file = std::min(std::max(file, 0.0f), 65535.0f);
        back = std::trunc(std::min(std::max((65535.0f - file) * 0.5000076293945312f, 0.0f), 32768.0f));
        break;
    }
    default: back = 1.0f - float(value); break;
    }
    if (!IsGrey(type)) return back;
    // Greyscale comes back as the mean of three equal channels.
    const float mean = (back + back + back) * (1.0f / 3.0f);
    if ((type - 1) % 3 == 2) return std::min(std::max(mean, 0.0f), 1.0f);
    return std::trunc(mean + 0.5f);
}

const char* TypeName(int type)
{
    // Index 0 fills the gap so types 1 to 6 index directly; any other value is out of range.
    static const char* const names[] = {"?", "RGB 8", "RGB 16", "RGB float", "grey 8", "grey 16", "grey float"};
    return names[type];
}

// Compares the host image with the inverse of the image before the run in the given rows (planes below
// `invertedPlanes` only) and with the image before the run elsewhere.
void ExpectImage(const FilterHost& host, const std::vector<uint8_t>& original, int32_t invertedRows,
                 int32_t invertedPlanes, Checks& checks, const std::string& what)
{
    // Stops at the first wrong sample, so one broken run gives one message rather than one per
    // pixel.
    for (int32_t y = 0; y < host.Height(); ++y) {
        for (int32_t x = 0; x < host.Width(); ++x) {
            for (int32_t p = 0; p < host.Planes(); ++p) {
                const double before = host.Sample(original, y, x, p);
                const bool inverted = y < invertedRows && p < invertedPlanes;
                const double expected = inverted ? Inverse(host.Type(), before) : before;
                if (host.Sample(y, x, p) != expected) {
                    std::ostringstream text;
                    text << what << ": sample " << y << "," << x << "," << p << " is " << host.Sample(y, x, p)
                         << ", expected " << expected << (inverted ? " (inverted)" : " (unchanged)");
                    checks.Expect(false, text.str());
                    return;
                }
            }
        }
    }
}

// A whole filter run that must end with the result and the image inverted as ExpectImage says.
void ExpectRun(FilterHost& host, int16_t result, int32_t invertedRows, int32_t invertedPlanes, Checks& checks,
               const std::string& what)
{
    // The copy is taken before the run so unchanged samples can be compared with their own old
    // values.
    const std::vector<uint8_t> before = host.image;
    checks.Equal(RunFilter(host, checks), result, what + ": result");
    ExpectImage(host, before, invertedRows, invertedPlanes, checks, what);
}

// The request list of both passes: every row from the top, pieces of at most 1000 pixels from the left.
void ExpectPieces(const FilterHost& host, int32_t planes, Checks& checks, const std::string& what)
{
    // Two identical lists, one for each pass over the image. Traced for 2500 by 3: three pieces
    // per row (0-1000, 1000-2000 and 2000-2500), nine per pass, eighteen in all.
    std::vector<VRect> expected;
    for (int pass = 0; pass < 2; ++pass) {
        for (int32_t y = 0; y < host.Height(); ++y) {
            for (int32_t left = 0; left < host.Width(); left += 1000) {
                expected.push_back({y, left, y + 1, std::min(left + 1000, host.Width())});
            }
        }
    }
    // A count mismatch stops here, since comparing item by item would then only repeat one shift
    // many times.
    if (!checks.Equal(host.requests.size(), expected.size(), what + ": requests")) return;
    for (size_t i = 0; i < expected.size(); ++i) {
        const filter_host::Request& r = host.requests[i];
        const VRect& e = expected[i];
        // Besides the rectangle, in and out must hold the same bytes, both plane ranges must run
        // from 0 to the last colour plane, and both rates must be 0x10000.
        const bool same = r.in.top == e.top && r.in.left == e.left && r.in.bottom == e.bottom &&
                          r.in.right == e.right && std::memcmp(&r.in, &r.out, sizeof r.in) == 0 &&
                          r.inLoPlane == 0 && r.inHiPlane == planes - 1 && r.outLoPlane == 0 &&
                          r.outHiPlane == planes - 1 && r.inputRate == 0x10000 && r.maskRate == 0x10000;
        if (!same) {
            std::ostringstream text;
            text << what << ": request " << i << " is rows " << r.in.top << "-" << r.in.bottom << " columns "
                 << r.in.left << "-" << r.in.right << " planes " << r.inLoPlane << ".." << r.inHiPlane
                 << ", expected columns " << e.left << "-" << e.right << " of row " << e.top;
            checks.Expect(false, text.str());
            return;
        }
    }
}

Outcome FullRunEachType(const Context& context)
{
    Checks checks;
    // A fresh environment and host for each type, so no exchange files or handles carry over
    // between types.
    for (int type = 1; type <= 6; ++type) {
        RunEnv env(context);
        FilterHost host;
        if (!LoadHost(context, host, checks)) break;
        host.SetImage(type, 2500, 3);
        const std::string what = TypeName(type);
        ExpectRun(host, 0, 3, host.Planes(), checks, what);
        checks.Expect(host.invalidRequest.empty(), what + ": " + host.invalidRequest);
        // Grey types ask for one plane, colour types for three.
        ExpectPieces(host, IsGrey(type) ? 1 : 3, checks, what);
    }
    return checks.outcome;
}

Outcome PieceWidths(const Context& context)
{
    Checks checks;
    // 1000 fits in one piece per row; 1001 needs a second piece one column wide.
    for (int32_t width : {1000, 1001}) {
        RunEnv env(context);
        FilterHost host;
        if (!LoadHost(context, host, checks)) break;
        host.SetImage(2, width, 2);
        const std::string what = "width " + std::to_string(width);
        ExpectRun(host, 0, 2, 3, checks, what);
        ExpectPieces(host, 3, checks, what);
        // Width 1001 and 2 rows give 2 pieces per row times 2 rows times 2 passes, 8 requests;
        // request 1 is the second piece of the first row.
        if (width == 1001 && host.requests.size() == 8) {
            checks.Equal(host.requests[1].in.right - host.requests[1].in.left, 1, what + ": second piece");
        }
    }
    return checks.outcome;
}

// The program ended without a result, or with one the host image cannot take.
Outcome ResultsNotTaken(const Context& context)
{
    Checks checks;
    struct Case {
        const char* mode;
        int type;
        int16_t result;
    };
    for (const Case& c : {Case {"none", 2, 0}, Case {"p6-255", 2, -19}, Case {"size", 2, -19}, Case {"pf", 1, -19},
                          Case {"p6-255", 1, -19}}) {
        RunEnv env(context, {c.mode});
        FilterHost host;
        if (!LoadHost(context, host, checks)) break;
        host.SetImage(c.type, 4, 3);
        const std::vector<uint8_t> before = host.image;
        const std::string what = std::string(c.mode) + " for " + TypeName(c.type);
        checks.Equal(RunFilter(host, checks), c.result, what + ": result");
        checks.Expect(host.image == before, what + ": the host image changed");
        checks.Expect(env.Marker().find("read") != std::string::npos, what + ": the program did not read the image");
        checks.Expect(fs::exists(env.Exchange() / "Data.lif") && fs::exists(env.Exchange() / "Tessaro_6_professional.ppm"),
                      what + ": the exchange files are gone");
    }
    return checks.outcome;
}

Outcome ShortResult(const Context& context)
{
    Checks checks;
    RunEnv env(context, {"short"});
    FilterHost host;
    if (!LoadHost(context, host, checks)) return checks.outcome;
    host.SetImage(2, 4, 3);
    // Only the first row comes back inverted, and the rest keep their old samples, while the run
    // reports -19.
    ExpectRun(host, -19, 1, 3, checks, "short result");
    return checks.outcome;
}

Outcome CrashAfterResult(const Context& context)
{
    Checks checks;
    RunEnv env(context, {"crash"});
    FilterHost host;
    if (!LoadHost(context, host, checks)) return checks.outcome;
    host.SetImage(1, 4, 3);
    // A program that ends abnormally after writing its result still counts: the result is 0 and
    // the whole image is inverted.
    ExpectRun(host, 0, 3, 3, checks, "crashed program's result");
    return checks.outcome;
}

// The wait has no short time-out: a program that works for two seconds is still waited for.
Outcome SlowProgram(const Context& context)
{
    Checks checks;
    RunEnv env(context, {"sleep"});
    FilterHost host;
    if (!LoadHost(context, host, checks)) return checks.outcome;
    host.SetImage(3, 4, 3);
    const auto start = std::chrono::steady_clock::now();
    ExpectRun(host, 0, 3, 3, checks, "slow program's result");
    // Measured around the whole run, so a wait that gives up early ends in under two seconds and
    // fails here.
    checks.Expect(std::chrono::steady_clock::now() - start >= std::chrono::seconds(2), "returned before the program ended");
    return checks.outcome;
}

Outcome ProgramNotStartable(const Context& context)
{
    Checks checks;
    struct Case {
        const char* name;
        void (*spoil)(const RunEnv&);
    };
    // Each case spoils one part of the working set-up RunEnv made; every case must fail with
    // -30901 after Data.lif was written, with nothing started.
    const Case cases[] = {
        {"no plugin.ini", [](const RunEnv& env) { fs::remove(env.Ini()); }},
        {"relative ApplicationPath", [](const RunEnv& env) { env.WriteIni("[General]\nApplicationPath=program\n"); }},
        {"folder without tessaro", [](const RunEnv& env) { fs::remove(env.Program() / "tessaro"); }},
        {"tessaro not executable",
         [](const RunEnv& env) { fs::permissions(env.Program() / "tessaro", fs::perms::owner_read | fs::perms::owner_write); }},
        {"tessaro a folder",
         [](const RunEnv& env) {
             fs::remove(env.Program() / "tessaro");
             fs::create_directory(env.Program() / "tessaro");
         }},
    };
    for (const Case& c : cases) {
        RunEnv env(context);
        c.spoil(env);
        FilterHost host;
        if (!LoadHost(context, host, checks)) break;
        host.SetImage(2, 4, 3);
        const std::vector<uint8_t> before = host.image;
        checks.Equal(RunFilter(host, checks), -30901, std::string(c.name) + ": result");
        checks.Expect(host.image == before, std::string(c.name) + ": the host image changed");
        checks.Expect(!env.ProgramStarted(), std::string(c.name) + ": something was started");
        checks.Expect(fs::exists(env.Exchange() / "Data.lif"), std::string(c.name) + ": no Data.lif");
    }
    return checks.outcome;
}

Outcome BlanksInPaths(const Context& context)
{
    Checks checks;
    // Blanks in both the tmp folder and the program folder, and CRLF line ends in plugin.ini.
    RunEnv env(context, {"invert", "tmp with blanks", "program folder", true});
    FilterHost host;
    if (!LoadHost(context, host, checks)) return checks.outcome;
    host.SetImage(5, 4, 3);
    ExpectRun(host, 0, 3, 1, checks, "blanks");
    const std::string marker = env.Marker();
    char cwd[4096] = {};
    checks.Expect(::getcwd(cwd, sizeof cwd) != nullptr, "no current folder");
    checks.Expect(marker.find("argc=2\n") != std::string::npos, "the program saw more than one argument:\n" + marker);
    checks.Expect(marker.find("\narg1=" + (env.Exchange() / "Data.lif").string() + "\n") != std::string::npos,
                  "the program did not get the Data.lif path:\n" + marker);
    checks.Expect(marker.find(std::string("\ncwd=") + cwd + "\n") != std::string::npos,
                  "the program did not run in the host's folder:\n" + marker);
    checks.Expect(marker.find("bad hand-over") == std::string::npos, "the hand-over differs from the golden text");
    return checks.outcome;
}

// A host that ignores SIGCHLD (so the system reaps our child) and blocks signals for itself: the wait
// still ends with the result, and the program starts with default signal handling.
Outcome HostSignalSetUp(const Context& context)
{
    Checks checks;
    RunEnv env(context);
    FilterHost host;
    if (!LoadHost(context, host, checks)) return checks.outcome;
    host.SetImage(1, 4, 3);
    struct sigaction ignore {}, oldChild {};
    ignore.sa_handler = SIG_IGN;
    sigset_t usr1, oldMask;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    ::sigaction(SIGCHLD, &ignore, &oldChild);
    ::sigprocmask(SIG_BLOCK, &usr1, &oldMask);
    // The old action and mask are put back right after the run, so later scenarios in this process
    // see the old handling.
    ExpectRun(host, 0, 3, 3, checks, "reaped by the system");
    ::sigprocmask(SIG_SETMASK, &oldMask, nullptr);
    ::sigaction(SIGCHLD, &oldChild, nullptr);
    const std::string marker = env.Marker();
    checks.Expect(marker.find("sigchld=default\n") != std::string::npos, "the program inherited SIGCHLD ignored");
    checks.Expect(marker.find("usr1=open\n") != std::string::npos, "the program inherited the host's blocked signals");
    return checks.outcome;
}

Outcome UserAborts(const Context& context)
{
    Checks checks;
    RunEnv env(context);
    FilterHost host;
    if (!LoadHost(context, host, checks)) return checks.outcome;
    host.SetImage(1, 2500, 3);
    // The second abort check asks to stop; by then two pieces were requested, and the run ends
    // with -128 before anything is written or started.
    host.abortFromCall = 2;
    checks.Equal(RunFilter(host, checks), -128, "result");
    checks.Equal(host.requests.size(), size_t(2), "pieces before the export stopped");
    ExpectStoppedBeforeLaunch(env, checks);
    return checks.outcome;
}

Outcome NoAdvanceState(const Context& context)
{
    Checks checks;
    RunEnv env(context);
    FilterHost host;
    if (!LoadHost(context, host, checks)) return checks.outcome;
    host.SetImage(1, 4, 3);
    // Without the callback, start fails with -50 and prints the warning to standard error.
    host.noAdvanceState = true;
    checks.Equal(host.Call(kSelectorStart), -50, "result");
    checks.Expect(host.errorOutput.find(kWarning) != std::string::npos, "no warning, standard error: " + host.errorOutput);
    ExpectStoppedBeforeLaunch(env, checks);
    ExpectBalanced(host, checks);
    return checks.outcome;
}

// The exchange image cannot be written: a file size limit makes write fail with EFBIG. Run in a child
// process, since the limit holds for the whole process.
Outcome ExportWriteFails(const Context& context)
{
    Checks checks;
    RunEnv env(context);
    int channel[2];
    if (!checks.Expect(::pipe(channel) == 0, "no pipe")) return checks.outcome;
    const pid_t child = ::fork();
    // The child applies the limit only to itself. It reports load success, start's result, the
    // change in open descriptors and the advance count through the pipe. It leaves with _exit so
    // its copy of the RunEnv never removes the folder or resets the variables.
    if (child == 0) {
        ::close(channel[0]);
        int32_t report[4] = {1, 0, 0, 0};
        FilterHost host;
        std::string error;
        if (host.Load(context.library, error)) {
            host.SetImage(2, 4, 3);
            // Ignoring SIGXFSZ makes an oversized write fail with EFBIG instead of killing the
            // child.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit {20, 20};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const int before = OpenDescriptors();
            report[1] = host.Call(kSelectorStart);
            report[2] = OpenDescriptors() - before;
            report[3] = int32_t(host.advanceCalls);
            report[0] = 0;
        }
        [[maybe_unused]] const ssize_t sent = ::write(channel[1], report, sizeof report);
        ::_exit(0);
    }
    ::close(channel[1]);
    int32_t report[4] = {1, 0, 0, 0};
    // A short read, as from a child that died before writing, fails the same way as report[0] left
    // at 1.
    const bool got = ::read(channel[0], report, sizeof report) == ssize_t(sizeof report);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!checks.Expect(got && report[0] == 0, "the child could not run the plug-in")) return checks.outcome;
    checks.Equal(report[1], -20, "result");
    checks.Equal(report[2], 0, "descriptors left open");
    // The export must stop after its first piece.
    checks.Equal(report[3], 1, "pieces requested");
    ExpectStoppedBeforeLaunch(env, checks);
    return checks.outcome;
}

// A host row of 0 bytes fails the argument check; nothing stays open and no more data are asked for.
Outcome ZeroHostRow(const Context& context)
{
    Checks checks;
    RunEnv env(context);
    FilterHost host;
    if (!LoadHost(context, host, checks)) return checks.outcome;
    host.SetImage(2, 4, 3);
    // A row size of 0 makes start fail with -1715, with no descriptor left open and all three
    // 16-bit rectangles emptied.
    host.inRowBytes = 0;
    const int before = OpenDescriptors();
    checks.Equal(host.Call(kSelectorStart), -1715, "result");
    checks.Equal(OpenDescriptors() - before, 0, "descriptors left open");
    checks.Expect(RectsAre(host.record, {0, 0, 0, 0}), "rectangles not emptied");
    ExpectStoppedBeforeLaunch(env, checks);
    // The next run of the same plug-in instance starts clean.
    host.inRowBytes = -1;
    checks.Equal(host.Call(kSelectorStart), 0, "the run after");
    ExpectBalanced(host, checks);
    return checks.outcome;
}

Outcome HostAnswerPassedOn(const Context& context)
{
    Checks checks;
    RunEnv env(context);
    FilterHost host;
    if (!LoadHost(context, host, checks)) return checks.outcome;
    host.SetImage(2, 4, 3);
    // The third advanceState call fails with -42; the run must return that code unchanged and make
    // no further requests.
    host.advanceFailCall = 3;
    host.advanceFailCode = -42;
    checks.Equal(RunFilter(host, checks), -42, "result");
    checks.Equal(host.advanceCalls, 3, "requests");
    checks.Expect(!env.ProgramStarted(), "the program was started");
    return checks.outcome;
}

Outcome PrepareChecksTheImage(const Context& context)
{
    Checks checks;
    struct Case {
        int16_t mode;
        int32_t depth;
        int16_t planes;
    };
    // Each mode, depth and plane count here must be rejected by prepare with -30201, and
    // bufferSpace must still read 12345 afterwards.
    for (const Case& c : {Case {4, 8, 4}, Case {9, 8, 3}, Case {2, 8, 1}, Case {0, 8, 1}, Case {3, 1, 3}}) {
        FilterHost host;
        if (!LoadHost(context, host, checks)) break;
        host.SetImage(1, 4, 3);
        host.record.imageMode = c.mode;
        host.record.depth = c.depth;
        host.record.planes = c.planes;
        const std::string what = "mode " + std::to_string(c.mode) + " depth " + std::to_string(c.depth);
        checks.Equal(host.Call(kSelectorPrepare), -30201, what + ": result");
        checks.Equal(host.record.bufferSpace, 12345, what + ": bufferSpace");
        ExpectBalanced(host, checks);
    }
    // Grey float passes prepare with bufferSpace 0; offering the 32-bit record must also make the
    // plug-in set PluginUsing32BitCoordinates to 1.
    for (bool bigDocument : {false, true}) {
        FilterHost host;
        if (!LoadHost(context, host, checks)) break;
        host.SetImage(6, 4, 3);
        if (bigDocument) host.UseBigDocument();
        const std::string what = bigDocument ? "big document" : "16-bit document";
        checks.Equal(host.Call(kSelectorPrepare), 0, what + ": result");
        checks.Equal(host.record.bufferSpace, 0, what + ": bufferSpace");
        if (bigDocument) checks.Equal(host.big.PluginUsing32BitCoordinates, 1, what + ": 32-bit coordinates");
    }
    return checks.outcome;
}

Outcome BigDocumentRun(const Context& context)
{
    Checks checks;
    RunEnv env(context);
    FilterHost host;
    if (!LoadHost(context, host, checks)) return checks.outcome;
    host.SetImage(2, 4, 3);
    host.UseBigDocument();
    // A wrong 1 by 1 size in the 16-bit record shows whether the plug-in reads the 32-bit one: 4
    // by 3 in one piece per row gives 3 requests per pass, 6 in all.
    host.record.imageSize = {1, 1};   // the size comes from the 32-bit record
    ExpectRun(host, 0, 3, 3, checks, "big document");
    checks.Equal(host.requests.size(), size_t(6), "requests");
    for (const filter_host::Request& r : host.requests) checks.Expect(r.bigForm, "a request in 16-bit form");
    // The 16-bit rectangles must keep the kUntouched value, and the 32-bit ones must end up empty.
    checks.Expect(RectsAre(host.record, FilterHost::kUntouched), "a 16-bit rectangle was written");
    const VRect zero {};
    checks.Expect(std::memcmp(&host.big.inRect32, &zero, sizeof zero) == 0 &&
                      std::memcmp(&host.big.outRect32, &zero, sizeof zero) == 0 &&
                      std::memcmp(&host.big.maskRect32, &zero, sizeof zero) == 0,
                  "the 32-bit rectangles are not empty at the end");
    return checks.outcome;
}

Outcome TransparencyPlane(const Context& context)
{
    Checks checks;
    RunEnv env(context);
    FilterHost host;
    if (!LoadHost(context, host, checks)) return checks.outcome;
    // The fourth plane is transparency: it must stay unchanged and never be requested, so requests
    // still end at plane 2.
    host.SetImage(1, 4, 3, true);
    ExpectRun(host, 0, 3, 3, checks, "transparency");
    ExpectPieces(host, 3, checks, "transparency");
    return checks.outcome;
}

// Parameters and unknown selectors only make the record once and keep it in the data slot; continue and
// finish tell the host no more data are wanted.
Outcome RecordAndSimpleSelectors(const Context& context)
{
    Checks checks;
    // Runs once with host handle procedures and once with none, where the plug-in keeps its own
    // memory and makes no host handles.
    for (HandleMode mode : {HandleMode::HostProcs, HandleMode::None}) {
        FilterHost host;
        if (!LoadHost(context, host, checks)) break;
        host.handleMode = mode;
        host.SetImage(1, 4, 3);
        const std::string what = mode == HandleMode::None ? "own memory" : "host handles";
        checks.Equal(host.Call(kSelectorParameters), 0, what + ": parameters");
        const intptr_t first = host.data;
        checks.Expect(first != 0, what + ": no record in the data slot");
        // Selector 9 is not one the plug-in knows; it must answer 0 and keep the same record.
        checks.Equal(host.Call(9), 0, what + ": selector 9");
        checks.Expect(host.data == first, what + ": the record was made again");
        checks.Equal(host.HandlesMade(), mode == HandleMode::None ? 0 : 1, what + ": handles made");
        for (int16_t selector : {kSelectorContinue, kSelectorFinish}) {
            // The rectangles are set to a marker first so the check sees continue and finish
            // actually empty them.
            host.record.inRect = host.record.outRect = host.record.maskRect = FilterHost::kUntouched;
            checks.Equal(host.Call(selector), 0, what + ": selector " + std::to_string(selector));
            checks.Expect(RectsAre(host.record, {0, 0, 0, 0}),
                          what + ": rectangles not emptied by selector " + std::to_string(selector));
        }
        ExpectBalanced(host, checks);
    }
    FilterHost failing;
    if (!LoadHost(context, failing, checks)) return checks.outcome;
    failing.handleMode = HandleMode::NewFails;
    failing.SetImage(1, 4, 3);
    // A failing new handle makes parameters return -108 and leave the data slot at 0.
    checks.Equal(failing.Call(kSelectorParameters), -108, "new handle failing");
    checks.Equal(failing.data, intptr_t(0), "data slot after a failed record");
    return checks.outcome;
}

Outcome RunWithoutHostHandles(const Context& context)
{
    Checks checks;
    RunEnv env(context);
    FilterHost host;
    if (!LoadHost(context, host, checks)) return checks.outcome;
    host.handleMode = HandleMode::None;
    host.SetImage(4, 4, 3);
    ExpectRun(host, 0, 3, 1, checks, "own memory");
    return checks.outcome;
}

Outcome NullArguments(const Context& context)
{
    Checks checks;
    FilterHost host;
    if (!LoadHost(context, host, checks)) return checks.outcome;
    host.SetImage(1, 4, 3);
    for (int16_t selector : {kSelectorAbout, kSelectorParameters, kSelectorStart}) {
        intptr_t slot = 0;
        int16_t result = 12345;
        // Each call leaves out one of the three pointers; none may write the result or the slot,
        // make a handle or request data.
        host.CallRaw(selector, nullptr, &slot, &result);
        host.CallRaw(selector, &host.record, nullptr, &result);
        host.CallRaw(selector, &host.record, &slot, nullptr);
        const std::string what = "selector " + std::to_string(selector);
        checks.Equal(result, 12345, what + ": result written");
        checks.Equal(slot, intptr_t(0), what + ": data slot written");
    }
    checks.Equal(host.HandlesMade(), 0, "handles made");
    checks.Expect(host.requests.empty(), "pieces requested");
    return checks.outcome;
}

Outcome AboutBox(const Context& context)
{
    Checks checks;
    FilterHost host;
    if (!LoadHost(context, host, checks)) return checks.outcome;
    // Without platform data the About call returns -50 and prints nothing; with it, the text goes
    // to standard error and names the build's width.
    checks.Equal(host.About(false), -50, "without platform data");
    checks.Equal(host.errorOutput, std::string(), "text shown without platform data");
    checks.Equal(host.About(true), 0, "with platform data");
    const std::string text = std::string("Tessaro 6 professional Plugin ") +
                             (context.is32Bit ? "(32-Bit) v1.01" : "(64-Bit) v1.21") +
                             "\n\n\nA Filter plug-in module for Adobe Photoshop\u00ae.\n\n\n";
    checks.Equal(host.errorOutput, text, "About text");
    return checks.outcome;
}

// The bytes of a named section of an ELF file of either width.
bool ReadSection(const std::string& path, const char* name, std::string& section)
{
    const std::string file = ReadFile(path);
    // A file shorter than an ELF header or lacking the ELF magic is refused; byte 4 is the ELF
    // class, where 2 means 64-bit.
    if (file.size() < 64 || file.compare(0, 4, "\x7f" "ELF") != 0) return false;
    const bool wide = file[4] == 2;
    // Reads a little-endian value and gives 0 for any read past the end, so bad offsets end in a
    // failed name match rather than reading outside the string.
    const auto read = [&file](size_t at, size_t bytes) -> uint64_t {
        uint64_t value = 0;
        if (at + bytes > file.size()) return 0;
        for (size_t i = 0; i < bytes; ++i) value |= uint64_t(uint8_t(file[at + i])) << (8 * i);
        return value;
    };
    // From the ELF header: the section header table's offset, each entry's size, the entry count,
    // and the index of the section that holds section names.
    const uint64_t table = wide ? read(0x28, 8) : read(0x20, 4);
    const uint64_t entrySize = read(wide ? 0x3A : 0x2E, 2);
    const uint64_t count = read(wide ? 0x3C : 0x30, 2);
    const uint64_t names = read(wide ? 0x3E : 0x32, 2);
    // Reads a field of section header i at the 64-bit or 32-bit layout's offset; wideField chooses
    // 8 bytes over 4 only in 64-bit files.
    const auto entry = [&](uint64_t i, size_t field64, size_t field32, bool wideField) {
        const size_t at = size_t(table + i * entrySize);
        return wide ? read(at + field64, wideField ? 8 : 4) : read(at + field32, 4);
    };
    const uint64_t namesOffset = entry(names, 0x18, 0x10, true);
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t nameAt = namesOffset + entry(i, 0x00, 0x00, false);
        // Each header's name is an offset into the name section; strcmp stops at the name's
        // terminating zero.
        if (nameAt >= file.size() || std::strcmp(file.c_str() + nameAt, name) != 0) continue;
        const uint64_t offset = entry(i, 0x18, 0x10, true);
        const uint64_t size = entry(i, 0x20, 0x14, true);
        // A section that runs past the end of the file fails rather than being cut short.
        if (offset + size > file.size()) return false;
        section = file.substr(size_t(offset), size_t(size));
        return true;
    }
    return false;
}

// The property list a host reads from the library without loading it, byte by byte.
Outcome PropertyListResource(const Context& context)
{
    Checks checks;
    // clang-format off
    const unsigned char golden[] = {
        0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00,
        // kind: 8BFM
        'M', 'I', 'B', '8', 'd', 'n', 'i', 'k', 0, 0, 0, 0, 4, 0, 0, 0, 'M', 'F', 'B', '8',
        // name
        'M', 'I', 'B', '8', 'e', 'm', 'a', 'n', 0, 0, 0, 0, 27, 0, 0, 0,
        26, '&', 'T', 'e', 's', 's', 'a', 'r', 'o', ' ', '6', ' ', 'p', 'r', 'o', 'f', 'e', 's', 's', 'i', 'o', 'n',
        'a', 'l', '.', '.', '.', 0,
        // catg
        'M', 'I', 'B', '8', 'g', 't', 'a', 'c', 0, 0, 0, 0, 8, 0, 0, 0, 7, 'V', 'e', 'l', 't', 'r', 'i', 'x',
        // vers
        'M', 'I', 'B', '8', 's', 'r', 'e', 'v', 0, 0, 0, 0, 4, 0, 0, 0, 0x00, 0x00, 0x04, 0x00,
        // entry point (key filled in below)
        'M', 'I', 'B', '8', '?', '?', '?', '?', 0, 0, 0, 0, 11, 0, 0, 0,
        'P', 'l', 'u', 'g', 'i', 'n', 'M', 'a', 'i', 'n', 0, 0,
        // mode
        'M', 'I', 'B', '8', 'e', 'd', 'o', 'm', 0, 0, 0, 0, 4, 0, 0, 0, 0x50, 0, 0, 0,
        // enbl
        'M', 'I', 'B', '8', 'l', 'b', 'n', 'e', 0, 0, 0, 0, 85, 0, 0, 0, 84,
        'i', 'n', ' ', '(', 'P', 'S', 'H', 'O', 'P', '_', 'I', 'm', 'a', 'g', 'e', 'M', 'o', 'd', 'e', ',',
        'G', 'r', 'a', 'y', 'S', 'c', 'a', 'l', 'e', 'M', 'o', 'd', 'e', ',',
        'G', 'r', 'a', 'y', '1', '6', 'M', 'o', 'd', 'e', ',', 'G', 'r', 'a', 'y', '3', '2', 'M', 'o', 'd', 'e', ',',
        'R', 'G', 'B', 'M', 'o', 'd', 'e', ',', 'R', 'G', 'B', '4', '8', 'M', 'o', 'd', 'e', ',',
        'R', 'G', 'B', '9', '6', 'M', 'o', 'd', 'e', ')', 0, 0, 0,
        // ms32: 2000000 x 2000000
        'M', 'I', 'B', '8', '2', '3', 's', 'm', 0, 0, 0, 0, 8, 0, 0, 0, 0x80, 0x84, 0x1E, 0x00, 0x80, 0x84, 0x1E, 0x00,
        // flly
        'M', 'I', 'B', '8', 'y', 'l', 'l', 'f', 0, 0, 0, 0, 4, 0, 0, 0, 0x80, 0, 0, 0,
        // fici
        'M', 'I', 'B', '8', 'i', 'c', 'i', 'f', 0, 0, 0, 0, 28, 0, 0, 0,
        4, 4, 0x06, 0, 4, 4, 0x0E, 0, 4, 4, 0x0E, 0, 4, 4, 0x06, 0, 4, 4, 0x0E, 0, 4, 4, 0x06, 0, 4, 4, 0x0E, 0,
    };
    // clang-format on
    std::string expected(reinterpret_cast<const char*>(golden), sizeof golden);
    const size_t key = expected.find("????");
    expected.replace(key, 4, context.is32Bit ? "68xw" : "4668");
    std::string section;
    if (!checks.Expect(ReadSection(context.library, ".pipl", section), "no .pipl section in " + context.library)) {
        return checks.outcome;
    }
    // Size is checked first to give a readable message; the byte comparison then catches any other
    // difference.
    checks.Equal(section.size(), expected.size(), "resource size");
    checks.Expect(section == expected, "the resource bytes differ from the golden list");
    return checks.outcome;
}

}   // namespace

const std::vector<Scenario>& All()
{
    // Built once on the first call; this order is the order both runners use and report.
    static const std::vector<Scenario> scenarios = {
        {"FullRunEachType", FullRunEachType},
        {"PieceWidths", PieceWidths},
        {"ResultsNotTaken", ResultsNotTaken},
        {"ShortResult", ShortResult},
        {"CrashAfterResult", CrashAfterResult},
        {"SlowProgram", SlowProgram},
        {"ProgramNotStartable", ProgramNotStartable},
        {"BlanksInPaths", BlanksInPaths},
        {"HostSignalSetUp", HostSignalSetUp},
        {"UserAborts", UserAborts},
        {"NoAdvanceState", NoAdvanceState},
        {"ExportWriteFails", ExportWriteFails},
        {"ZeroHostRow", ZeroHostRow},
        {"HostAnswerPassedOn", HostAnswerPassedOn},
        {"PrepareChecksTheImage", PrepareChecksTheImage},
        {"BigDocumentRun", BigDocumentRun},
        {"TransparencyPlane", TransparencyPlane},
        {"RecordAndSimpleSelectors", RecordAndSimpleSelectors},
        {"RunWithoutHostHandles", RunWithoutHostHandles},
        {"NullArguments", NullArguments},
        {"AboutBox", AboutBox},
        {"PropertyListResource", PropertyListResource},
    };
    return scenarios;
}

}   // namespace plugin_scenarios

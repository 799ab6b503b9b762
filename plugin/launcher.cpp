#include "launcher.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <ctime>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host_api.h"
#include "plugin_globals.h"

extern char** environ;

namespace {

constexpr const char* kProgramName = "tessaro";

// Waits in steps of 100 ms without an overall limit: the user may work in the program for hours.
bool WaitForEnd(pid_t pid)
{
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) return true;
        if (ended < 0) {
            if (errno == EINTR) continue;
            // A host that ignores SIGCHLD or reaps its children itself has collected ours already.
            return errno == ECHILD;
        }
        timespec step {0, 100 * 1000 * 1000};
        while (::nanosleep(&step, &step) != 0 && errno == EINTR) {
        }
    }
}

}   // namespace

bool CProgramLauncher::ProgramPath(std::string& path)
{
    path.clear();
    std::string folder;
    if (!CPluginGlobals::ReadProgramFolder(folder)) return false;
    if (folder.empty() || folder[0] != '/') return false;
    std::string candidate = folder + kProgramName;
    if (candidate.size() >= PATH_MAX) return false;
    struct stat info {};
    if (::stat(candidate.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (::access(candidate.c_str(), X_OK) != 0) return false;
    path = std::move(candidate);
    return true;
}

int16_t CProgramLauncher::Run(bool wait) const
{
    std::string program;
    if (!ProgramPath(program) || m_handOverPath.empty()) return kResultCannotLaunch;
    char* const arguments[] = {program.data(), const_cast<char*>(m_handOverPath.c_str()), nullptr};
    // The program starts with no blocked signals and default handlers, whatever the host set up for
    // itself (a host that ignores SIGCHLD would otherwise break the program's own child processes).
    posix_spawnattr_t attributes;
    if (::posix_spawnattr_init(&attributes) != 0) return kResultCannotLaunch;
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &all);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), nullptr, &attributes, arguments, environ);
    ::posix_spawnattr_destroy(&attributes);
    if (spawned != 0) return kResultCannotLaunch;
    if (!wait) return kResultNoError;
    return WaitForEnd(pid) ? kResultNoError : kResultCannotLaunch;
}

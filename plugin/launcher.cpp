#include "launcher.h"

#include <cerrno>
#include <climits>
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
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, arguments, environ) != 0) return kResultCannotLaunch;
    if (!wait) return kResultNoError;
    return WaitForEnd(pid) ? kResultNoError : kResultCannotLaunch;
}

// Starts the program with the hand-over file and waits until its process has ended.
//
// The program is started from an argument vector (its path and the hand-over path), never through a
// shell, so blanks or shell characters in either path cannot change what runs. Only an executable
// regular file named "tessaro" in an absolute program folder is started.
#pragma once

#include <cstdint>
#include <string>

class CProgramLauncher {
public:
    explicit CProgramLauncher(const char* handOverPath) : m_handOverPath(handOverPath ? handOverPath : "") {}

    // 0 when the program was started (and, when asked, has ended, whatever its exit code or signal);
    // -30901 when it cannot be found, started or waited for.
    int16_t Run(bool wait) const;

    // The program's path from plugin.ini's folder, or false when it is not a usable program.
    static bool ProgramPath(std::string& path);

private:
    std::string m_handOverPath;
};

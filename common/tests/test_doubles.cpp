/*
 * Redirects file descriptor 1 into a new temporary file until text() or the destructor runs. It
 * then restores the saved descriptor, reads the file back, deletes it and keeps the text for
 * repeated calls.
 */
#include "test_doubles.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

StdoutCapture::StdoutCapture()
{
    // Flushing first keeps output buffered before construction out of the capture.
    std::fflush(stdout);
    char pattern[] = "/tmp/test-stdout-XXXXXX";
    const int fd = mkstemp(pattern);
    m_path = pattern;
    m_saved = dup(1);
    dup2(fd, 1);
    close(fd);
}

StdoutCapture::~StdoutCapture() { text(); }

std::string StdoutCapture::text()
{
    if (m_done) return m_text;
    m_done = true;
    // A second flush moves stdio's buffer into the file before descriptor 1 is restored.
    std::fflush(stdout);
    dup2(m_saved, 1);
    close(m_saved);
    std::ifstream in(m_path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    m_text = s.str();
    std::remove(m_path.c_str());
    return m_text;
}

/*
 * Builds an XML text in memory and writes it to a file descriptor in a single call. Open or
 * OpenDescriptor starts the text with the XML declaration. The Write functions then append tags
 * and escaped text, each closing tag followed by CRLF. Flush writes all of the text, and Close
 * closes the descriptor and discards the text. The function that opens files is one file-level
 * pointer shared by every writer, and SetOpenFunction replaces it.
 */
#include "lif_writer.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr const char* kLineEnd = "\r\n";

// The file is created or truncated with mode 0600, and the open fails when the final component is
// a symbolic link.
int CreateFile(const char* path) { return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600); }

CLifWriter::OpenFunction g_open = CreateFile;

}   // namespace

// Passing null restores the default CreateFile.
void CLifWriter::SetOpenFunction(OpenFunction function) { g_open = function ? function : CreateFile; }

CLifWriter::~CLifWriter() { Close(); }

// Reset only forgets the descriptor without closing it, so it must follow Close.
void CLifWriter::Reset()
{
    m_fd = -1;
    m_text.clear();
}

bool CLifWriter::Open(const char* path)
{
    // Closing before Reset keeps an earlier descriptor from being dropped while still open.
    Close();
    Reset();
    if (!path) return false;
    const int fd = g_open(path);
    if (fd < 0) return false;
    OpenDescriptor(fd);
    return true;
}

void CLifWriter::OpenDescriptor(int fd)
{
    Close();
    Reset();
    m_fd = fd;
    m_text = "<?xml version=\"1.0\"?>";
    m_text += kLineEnd;
}

void CLifWriter::AppendEscaped(const char* text)
{
    // Only &, < and > are escaped; quotes pass through unchanged.
    for (const char* c = text; *c; ++c) {
        switch (*c) {
        case '&': m_text += "&amp;"; break;
        case '<': m_text += "&lt;"; break;
        case '>': m_text += "&gt;"; break;
        default: m_text += *c; break;
        }
    }
}

void CLifWriter::WriteOpenTag(const char* name, bool lineEnd)
{
    m_text += '<';
    m_text += name;
    m_text += '>';
    if (lineEnd) m_text += kLineEnd;
}

void CLifWriter::WriteCloseTag(const char* name)
{
    m_text += "</";
    m_text += name;
    m_text += '>';
    m_text += kLineEnd;
}

void CLifWriter::WriteElement(const char* name, const char* text)
{
    WriteOpenTag(name, false);
    AppendEscaped(text ? text : "");
    WriteCloseTag(name);
}

void CLifWriter::WriteIntElement(const char* name, int value)
{
    // Sixteen bytes cover any 32-bit int; -2147483648 needs 12 bytes with its terminator.
    char number[16];
    std::snprintf(number, sizeof number, "%d", value);
    WriteElement(name, number);
}

bool CLifWriter::Flush()
{
    if (m_fd < 0) return false;
    // One write, as the program may start reading once the file is closed; a short or failed write
    // means the text on disk is broken.
    ssize_t written;
    do {
        written = ::write(m_fd, m_text.data(), m_text.size());
    } while (written < 0 && errno == EINTR);
    return written >= 0 && static_cast<size_t>(written) == m_text.size();
}

bool CLifWriter::Close()
{
    bool ok = true;
    // A failed close is reported, but the state is reset either way.
    if (m_fd >= 0) ok = ::close(m_fd) == 0;
    Reset();
    return ok;
}

const char* CLifWriter::PluginTypeText(int32_t pluginType)
{
    switch (pluginType) {
    // Only 0 and 1 have names; every other value yields "UNKNOWN".
    case 0: return "EXPORT";
    case 1: return "FILTER";
    default: return "UNKNOWN";
    }
}

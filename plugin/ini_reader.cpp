/*
 * Loads a small file into a fixed buffer and parses it in place. Line ends, brackets and separator
 * blanks are overwritten with NULs or spaces, and each section or key line becomes an Entry
 * holding offsets into m_text rather than pointers. Every Load first resets all state, so a failed
 * load leaves no entries. GetValue then scans those entries in file order.
 */
#include "ini_reader.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plugin_globals.h"

CIniReader::~CIniReader()
{
    // The descriptor is open only inside Load; this closes it only if it was left open.
    if (m_fd >= 0) ::close(m_fd);
}

void CIniReader::Reset()
{
    // An offset of -1 marks no text, which TextAt turns into null.
    for (Entry& entry : m_entries) entry = {kNone, -1, -1};
    m_count = 0;
    m_length = 0;
    std::memset(m_text, 0, sizeof m_text);
}

bool CIniReader::Load(const char* path)
{
    Reset();
    if (!path) return false;
    // O_NOFOLLOW makes the open fail when the final path component is a symbolic link.
    m_fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (m_fd < 0) return false;
    struct stat info {};
    // Only sizes from 1 to kMaxFileSize (1022) are accepted, so m_text[m_length] stays inside the
    // 1024-byte buffer.
    bool ok = ::fstat(m_fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 1 &&
              info.st_size <= kMaxFileSize;
    if (ok) {
        m_length = static_cast<int32_t>(info.st_size);
        ok = CPluginGlobals::ReadBytes(m_fd, m_text, static_cast<size_t>(m_length));
    }
    ::close(m_fd);
    m_fd = -1;
    if (!ok) {
        Reset();
        return false;
    }
    // This terminator keeps the string searches on the last line within the file's bytes.
    m_text[m_length] = '\0';
    Parse();
    // A file without a single complete section or key line counts as a failed load.
    return m_count > 0;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Trims blanks and tabs of [begin, end) in place; returns the offset of the first kept character.
int32_t Trim(char* text, int32_t begin, int32_t end)
{
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    // Writing the NUL at end is what ends a key name at its '=' and a value at its line end.
    text[end] = '\0';
    return begin;
}

// A value the program's ini writer put in double quotes (it does so for commas, semicolons, quotes and
// outer blanks) loses them, and its escaped backslashes and quotes are turned back.
void Unquote(char* value)
{
    const size_t length = std::strlen(value);
    // Quotes are stripped only when the value is at least two characters long and both starts and
    // ends with '"'.
    if (length < 2 || value[0] != '"' || value[length - 1] != '"') return;
    char* out = value;
    for (size_t i = 1; i + 1 < length; ++i) {
        // Checking i + 2 < length keeps the closing quote from being taken as escaped; for
        // example, "a\"b" becomes a"b.
        if (value[i] == '\\' && i + 2 < length && (value[i + 1] == '\\' || value[i + 1] == '"')) ++i;
        *out++ = value[i];
    }
    *out = '\0';
}

}   // namespace

void CIniReader::Parse()
{
    int32_t start = 0;
    // Once 16 entries are stored, the remaining lines are ignored.
    while (start < m_length && m_count < kMaxEntries) {
        const char* lf = static_cast<const char*>(std::memchr(m_text + start, '\n', m_length - start));
        if (!lf) break;   // text after the last line end is not read
        const int32_t lineEnd = static_cast<int32_t>(lf - m_text);
        int32_t end = lineEnd;
        if (end > start && m_text[end - 1] == '\r') --end;
        m_text[lineEnd] = '\0';
        m_text[end] = '\0';
        char* line = m_text + start;
        // The NULs written above confine these searches to the current line.
        char* open = std::strchr(line, '[');
        char* close = std::strchr(line, ']');
        char* equals = std::strchr(line, '=');
        // A line containing both brackets is a section even if it also has '='; blanking the
        // brackets lets Trim drop them, so "[a]b" becomes the name "a b".
        if (open && close) {
            *open = ' ';
            *close = ' ';
            m_entries[m_count++] = {kSection, Trim(m_text, start, end), -1};
        } else if (equals) {
            // The split is at the first '=', so the value may itself contain '='. Lines with
            // neither brackets nor '=' produce no entry.
            const int32_t split = static_cast<int32_t>(equals - m_text);
            const int32_t name = Trim(m_text, start, split);
            const int32_t value = Trim(m_text, split + 1, end);
            Unquote(m_text + value);
            m_entries[m_count++] = {kKey, name, value};
        }
        start = lineEnd + 1;
    }
}

const char* CIniReader::TextAt(int32_t offset) const
{
    return offset >= 0 && offset < m_length ? m_text + offset : nullptr;
}

const char* CIniReader::GetValue(const char* section, const char* key) const
{
    if (!section || !key) return nullptr;
    bool inSection = false;
    for (int32_t i = 0; i < m_count && i < kMaxEntries; ++i) {
        const Entry& entry = m_entries[i];
        const char* name = TextAt(entry.name);
        if (!name) continue;
        // The first entry of either kind whose name equals section starts the match; after it, the
        // first key named key in file order is returned.
        if (!inSection) {
            inSection = std::strcmp(name, section) == 0;
            continue;
        }
        if (entry.kind == kKey && std::strcmp(name, key) == 0) return TextAt(entry.value);
    }
    return nullptr;
}

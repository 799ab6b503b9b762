// Reader of the small ini file the program writes for the plug-in: at most 1022 bytes, at most 16
// sections and keys, lines ended by LF (a CR before it belongs to the line end). Text after the last
// line end is not read.
#pragma once

#include <cstdint>

class CIniReader {
public:
    static constexpr int32_t kMaxEntries = 16;
    static constexpr int32_t kBufferSize = 1024;
    static constexpr int32_t kMaxFileSize = kBufferSize - 2;

    CIniReader() { Reset(); }
    ~CIniReader();
    CIniReader(const CIniReader&) = delete;
    CIniReader& operator=(const CIniReader&) = delete;

    // True when at least one section or key was read. The file must be a regular file (no link).
    bool Load(const char* path);
    // The key's value after the section's entry (exact case), or null.
    const char* GetValue(const char* section, const char* key) const;

private:
    enum Kind : int32_t { kNone = 0, kSection = 1, kKey = 2 };
    struct Entry {
        int32_t kind;
        int32_t name;    // offset into m_text, -1 when none
        int32_t value;   // offset into m_text, -1 when none
    };

    void Reset();
    void Parse();
    const char* TextAt(int32_t offset) const;

    int m_fd = -1;
    int32_t m_length = 0;
    int32_t m_count = 0;
    Entry m_entries[kMaxEntries];
    char m_text[kBufferSize];
};

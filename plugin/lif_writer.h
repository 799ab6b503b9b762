// Writer of the hand-over file Data.lif: an XML-looking text of one element per line, each line ended
// by CR LF, written with one write. "&", "<" and ">" in values are escaped, so a folder named with them
// still reads back through the program's XML reader.
#pragma once

#include <cstdint>
#include <string>

class CLifWriter {
public:
    CLifWriter() = default;
    ~CLifWriter();
    CLifWriter(const CLifWriter&) = delete;
    CLifWriter& operator=(const CLifWriter&) = delete;

    // Creates the file (no link followed, user-only) and starts the text with the XML declaration.
    bool Open(const char* path);
    // Takes over an open descriptor instead of creating a file (tests use it for failing writes).
    void OpenDescriptor(int fd);
    void WriteOpenTag(const char* name, bool lineEnd);
    void WriteCloseTag(const char* name);
    void WriteElement(const char* name, const char* text);
    void WriteIntElement(const char* name, int value);
    // Writes the whole text at once; true only when every byte was taken.
    bool Flush();
    // Closes the file and empties the text; false when the close failed.
    bool Close();

    const std::string& Text() const { return m_text; }

    // Lets a test hand Open a descriptor of its choice (a full device, say); null restores open(2).
    using OpenFunction = int (*)(const char* path);
    static void SetOpenFunction(OpenFunction function);
    static const char* PluginTypeText(int32_t pluginType);

private:
    void Reset();
    void AppendEscaped(const char* text);

    int m_fd = -1;
    std::string m_text;
};

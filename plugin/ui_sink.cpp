/*
 * Sends the About text and the warning about a host without the piece procedure either to a
 * callback set with SetUiSink or, when none is set, to standard error. Both texts are built once,
 * on the first call, into function-local statics, so the pointers handed back stay valid until the
 * program ends.
 */
#include "ui_sink.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

#ifdef TESSARO_PLUGIN_32BIT
constexpr const char* kProductLine = "Tessaro 6 professional Plugin (32-Bit) v1.01";
#else
constexpr const char* kProductLine = "Tessaro 6 professional Plugin (64-Bit) v1.21";
#endif

// Read again on every Show call, so setting it back to null sends all later texts to standard
// error.
UiSinkFunction g_sink = nullptr;

// One write of the text and a line feed, so the message is not interleaved with the host's output.
void WriteLine(const char* text)
{
    std::string line = text ? text : "";
    line += '\n';
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t written = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
        // An interrupted write is retried; any other error or a zero-byte write drops the rest of
        // the line.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        done += static_cast<size_t>(written);
    }
}

}   // namespace

const char* AboutText()
{
    static const std::string text =
        std::string(kProductLine) + "\n\n\nA Filter plug-in module for Adobe Photoshop\u00ae.\n\n";
    return text.c_str();
}

const char* AdvanceStateWarning()
{
    static const std::string text = [] {
        std::string message = "This plug-in requires Adobe Photoshop\u00ae ^1 or later functionality.";
        message.replace(message.find("^1"), 2, "3.0");
        return message;
    }();
    return text.c_str();
}

void ShowAbout(const char* text)
{
    if (g_sink) g_sink(UiMessage::About, text);
    else WriteLine(text);
}

void ShowWarning(const char* text)
{
    if (g_sink) g_sink(UiMessage::Warning, text);
    else WriteLine(text);
}

void SetUiSink(UiSinkFunction sink) { g_sink = sink; }

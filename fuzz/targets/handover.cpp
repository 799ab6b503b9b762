// A second start's message and the hand-over file it names, as the running program meets them: the message
// interpreted (the image loads and the project opening it asks for are recorded, not run), the hand-over file
// read and its text parsed.
//
// Input: a bundle whose main entry is the message and whose other entries are written into the input's
// folder ("@IN@" in the message stands for that folder), or, when the input is no bundle, the hand-over file
// alone, named in a message of its own.

#include "bundle.h"
#include "fuzz_environment.h"
#include "target_registry.h"

#include "hand_over_file.h"
#include "loading_test_support.h"
#include "message_interpreter.h"

#include <memory>

namespace {

// The services the interpreter reaches, recording: installed once for the process.
struct Recorders
{
    LoadingStatistics statistics;
    LoadingProject project;
    LoadingWindow window;
    LoadingOptions options;
};
std::unique_ptr<Recorders> g_recorders;

}  // namespace

void FuzzInit_handover()
{
    g_recorders = std::make_unique<Recorders>();
}

int FuzzTarget_handover(const uint8_t* data, size_t size)
{
    FuzzInputFolder in;
    QString message;
    QString handOverPath;
    if (const auto bundle = ParseFuzzBundle(data, size)) {
        message = QString::fromUtf8((*bundle)[0].data).replace(QStringLiteral("@IN@"), in.path());
        for (size_t i = 1; i < bundle->size(); ++i) {
            const QString path = in.write((*bundle)[i].name, (*bundle)[i].data);
            if (handOverPath.isEmpty() && path.endsWith(QStringLiteral(".lif"), Qt::CaseInsensitive))
                handOverPath = path;
        }
    } else {
        handOverPath = in.write(QStringLiteral("Data.lif"), data, size);
        message = handOverPath;
    }

    LoadingFlagsGuard flags;
    RecordingLoading loading;
    CMessageInterpreter interpreter(loading);
    interpreter.InterpretReceivedMessage(message, false);
    // No check of the image count against the images taken: a later count replaces an earlier one, so a file
    // may lower it after its images were taken.
    if (!handOverPath.isEmpty()) CHandOverFile::Read(handOverPath);
    CHandOverFile::Parse(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    g_recorders->project.calls.clear();
    g_recorders->window.calls.clear();
    return 0;
}

// Where the plug-in's two messages go. The plug-in links no GUI toolkit, so the About text and the
// warning about a host that cannot hand out pieces are written to standard error, one text per call.
#pragma once

// The About text of this build.
const char* AboutText();
// The warning for a host without the piece procedure.
const char* AdvanceStateWarning();

void ShowAbout(const char* text);
void ShowWarning(const char* text);

// Lets an in-process test catch the texts instead of standard error; null restores standard error.
// Not part of the library's exports.
enum class UiMessage { About, Warning };
using UiSinkFunction = void (*)(UiMessage kind, const char* text);
void SetUiSink(UiSinkFunction sink);

#pragma once

// The program's start-up, event loop and shutdown; main only calls this. Returns the process exit code: 0
// after an install-time run or a hand-over to the running instance, otherwise the event loop's result.
int TessaroMain(int& argc, char** argv);

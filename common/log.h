#pragma once

// The one way engine and class code write diagnostic lines to standard output.
//
// Formats like printf, writes the bytes exactly as given (a "\r\n" stays "\r\n") to the C library's
// standard output and flushes after every call, so a later redirection of stdout (start-up's log file)
// and a test's capture of stdout both see every line, in order. Calls from several threads never
// interleave within one call's text.
void LogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

#pragma once

// Parallel save and load of several data buffers as buffer files (buffer_files.h), one worker task per
// buffer; the selective painter keeps its masks and images this way.
//
// Buffer i has widths[i] x heights[i] x bytesPerPixel[i] bytes (computed in 64 bits) and is stored under
// fileNames[i]; a null buffer is skipped, an entry with a negative factor fails without touching its file
// or buffer, an entry of 0 bytes succeeds and writes nothing. The bytes are stored as they are (no codec);
// compression and the piece plan follow SBufferFileSettings::Current() taken on the calling thread.
//
// Result: MP_ZEROPOINTER (-2) when an array is null (no file is touched); otherwise 0 when every entry
// succeeded, nonzero when one failed. A failed load leaves that buffer zero-filled. GUI thread.
//
// entryResults, when given, has room for count entries and receives per entry 0 (written or read, or skipped
// for a null buffer) or 1 (failed), so a caller can name the files that failed and keep the others.

#include <QString>

int MT_SaveDataBuffer(int count, const QString* fileNames, void* const* buffers, const int* widths,
                      const int* heights, const int* bytesPerPixel, int* entryResults = nullptr);
int MT_LoadDataBuffer(int count, const QString* fileNames, void* const* buffers, const int* widths,
                      const int* heights, const int* bytesPerPixel, int* entryResults = nullptr);

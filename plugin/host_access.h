// The one way into the host's records: every read or write of a FilterRecord or an AboutRecord goes
// through these functions, so a change of the record layout stays in host_access.cpp.
#pragma once

#include "plugin_types.h"

struct HostImageSize {
    int32_t width = 0;
    int32_t height = 0;
};

int32_t HostPlanes(const FilterRecord& record);
int32_t HostMode(const FilterRecord& record);
int32_t HostDepth(const FilterRecord& record);
int32_t HostInLayerPlanes(const FilterRecord& record);
int32_t HostOutLayerPlanes(const FilterRecord& record);
// The 32-bit size when the host offers big documents, else the 16-bit one; a negative side counts as 0.
HostImageSize HostSize(const FilterRecord& record);
EImageType HostImageType(const FilterRecord& record);
void* HostBasicSuite(const FilterRecord& record);
void* HostBasicSuite(const AboutRecord& record);
bool HostHasPlatformData(const AboutRecord& record);

// Asks for the rectangle rows [top, bottom) and columns [left, right) of the in, out and mask planes,
// in 32-bit form where the plug-in asked for it.
void SetHostRects(FilterRecord& record, const VRect& in, const VRect& out, const VRect& mask);
// Asks for the same piece of the input and the output, with full input and mask rates.
void SetHostPiece(FilterRecord& record, const VRect& piece, int16_t loPlane, int16_t hiPlane);
// Prepare: 32-bit coordinates where the host offers them, and no buffer space of the host's.
void AskForBigDocument(FilterRecord& record);
void SetBufferSpace(FilterRecord& record, int32_t bytes);

bool HasAdvanceState(const FilterRecord& record);
// -50 when the host has no advanceState, else the host's answer.
int16_t CallAdvanceState(FilterRecord& record);
// False when the host has no abortProc.
bool CallAbort(const FilterRecord& record);

// The host's buffers of the current piece; a negative row size counts as 0.
struct HostBuffer {
    void* data = nullptr;
    uint32_t rowBytes = 0;
};
HostBuffer HostInput(const FilterRecord& record);
HostBuffer HostOutput(const FilterRecord& record);

// Handles of the host when its procedures are complete, else zero-filled blocks of our own.
HostHandle NewRecordHandle(const FilterRecord& record, int32_t size);
void DisposeRecordHandle(const FilterRecord& record, HostHandle handle);
void* LockRecordHandle(const FilterRecord& record, HostHandle handle);
void UnlockRecordHandle(const FilterRecord& record, HostHandle handle);

// The one way into the host's records: every read or write of a FilterRecord goes through these
// functions, so a change of the record layout stays in host_access.cpp.
#pragma once

#include "plugin_types.h"

struct HostImageSize {
    int32_t width = 0;
    int32_t height = 0;
};

int32_t HostPlanes(const FilterRecord& record);
int32_t HostMode(const FilterRecord& record);
int32_t HostDepth(const FilterRecord& record);
// The 32-bit size when the host offers big documents, else the 16-bit one.
HostImageSize HostSize(const FilterRecord& record);
EImageType HostImageType(const FilterRecord& record);

// Asks for the rectangle rows [top, bottom) and columns [left, right) of the in, out and mask planes,
// in 32-bit form where the plug-in asked for it.
void SetHostRects(FilterRecord& record, const VRect& in, const VRect& out, const VRect& mask);
// -50 when the host has no advanceState, else the host's answer.
int16_t CallAdvanceState(FilterRecord& record);
// False when the host has no abortProc.
bool CallAbort(const FilterRecord& record);

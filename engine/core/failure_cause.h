#pragma once

// Why an engine run failed, as far as the engine itself can tell. A result code alone does not say it: -1
// stands for a refused allocation and, by the operators' contract, also for a texture slot that holds no
// picture. The allocator and the texture registry note what they refused; a caller clears the note before a
// run and reads it when the run returns a failure code. Safe from slice workers (one atomic value).

enum MP_FailureCause : int {
    MP_CAUSE_NONE = 0,
    MP_CAUSE_TEXTURE_MISSING = 1,   // a texture slot was read while it held no picture
    MP_CAUSE_OUT_OF_MEMORY = 2,     // an allocation was refused
};

void MP_ClearFailureCause();
// The most telling cause noted since the last clear: a refused allocation outranks a missing texture, since a
// driver that finds an optional texture missing goes on and may then run out of memory.
int MP_GetFailureCause();
void MP_NoteFailureCause(int cause);   // values outside the enumeration are ignored

// Compiled with the engine's flags, and on x86-64 also for a CPU with fused multiply-add, so that the
// guard test shows a multiply-add that the flags failed to keep apart.
float MP_FpContractProbe(float a, float b, float c) { return a * b + c; }

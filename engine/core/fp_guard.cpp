// Compiled with the engine's flags: the guard test proves no multiply-add is fused in engine code.
float MP_FpContractProbe(float a, float b, float c) { return a * b + c; }

#pragma once

// hdr tests run with every operator family registered (the hdr drivers call other families' drivers) and
// the engine initialised, once per process.
void EnsureHdrEngine();

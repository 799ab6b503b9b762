#pragma once

// Tonal tests run with the tonal family's drivers registered and the engine initialised, once per process.
void EnsureTonalEngine();

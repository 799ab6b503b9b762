#pragma once

// Neighbourhood tests run with the neighbourhood, detail and tonal families registered and the engine initialised,
// once per process.
void EnsureNeighbourhoodEngine();

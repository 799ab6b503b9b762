#pragma once

// Detail tests run with the detail family registered and the engine initialised, once per process.
void EnsureDetailEngine();

/*
 * Defines the single shared tonal work context and task block that drivers fill before starting
 * their workers.
 */
#include "tonal_context.h"

MP_TonalContext MP_TonalCtx;
TaskFuncParams MP_TonalBlock{};

#pragma once

// Parameter rows the pipeline and the assistant steps write into engine records, and the two engine settings
// both consult before printing. Internal to the chain.

#include "mp_params.h"
#include "mp_state.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace pp_rows {

// The x positions of a six-point curve row; a curve row holds x, y pairs.
constexpr float kCurveX[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
// A curve that leaves every tone as it is.
constexpr float kFlatCurve[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};

inline void ClearRow(MP_Params* params, int row)
{
    std::fill(std::begin(params->p[row]), std::end(params->p[row]), 0.0f);
}

// Row `row` becomes the given values followed by zeros.
inline void SetRow(MP_Params* params, int row, std::initializer_list<float> values)
{
    ClearRow(params, row);
    std::copy(values.begin(), values.end(), params->p[row]);
}

inline void SetRow(MP_Params* params, int row, const float* values, int count)
{
    ClearRow(params, row);
    std::copy(values, values + count, params->p[row]);
}

// A six-point curve with the y values given, at the x positions of kCurveX.
inline void SetCurve(float* row, const float y[6])
{
    for (int i = 0; i < 6; ++i) {
        row[2 * i] = kCurveX[i];
        row[2 * i + 1] = y[i];
    }
}

inline void SetCurve(float* row, float y0, float y1, float y2, float y3, float y4, float y5)
{
    const float y[6] = {y0, y1, y2, y3, y4, y5};
    SetCurve(row, y);
}

// A blend element: layer method 0 (plain) at the given opacity in percent.
inline void SetBlend(float* row, float opacity = 100.0f)
{
    row[0] = 0.0f;
    row[1] = opacity;
}

inline bool Dragging() { return MP_UI_GetSliderDragging() == 1; }
inline bool Logging() { return MP_UI_GetLogOutput() != 0; }

}  // namespace pp_rows

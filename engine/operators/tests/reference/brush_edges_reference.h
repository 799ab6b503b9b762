#pragma once

// The selective painter brush's edge map in its per-pixel form: for every window pixel within the edge radius
// of the centre, the largest channel difference to twelve neighbours; 65535 elsewhere.

namespace reference {

// window: side x side RGB48 pixels; edges: side x side values.
void ref_MP_SPBrushEdgeMap(const unsigned short* window, int side, int edgeRadius, unsigned short* edges);

}   // namespace reference

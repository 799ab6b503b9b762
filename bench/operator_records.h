#pragma once

// Operator records for the benchmark programs that build chains from the operator list.

#include "postprocessing/chain/pp_operator.h"
#include "postprocessing/dock/operator_definitions.h"

#include <QString>

namespace tessaro_bench {

// An operator record with the parameters its definition gives a newly added operator: slider defaults,
// positions, lines and colours as defined, straight curves, blend "normal" at 100 %, no geometry.
inline SPPOperator OperatorFromDefinition(const SOperatorDefinition& def)
{
    SPPOperator op = def.HeaderRecord();
    for (const SParameterElement& e : def.parameters) {
        SPPParameter p(e.eKind);
        switch (e.eKind) {
        case eSLIDER: p.pfValues[0] = e.Number(QStringLiteral("default")); break;
        case ePOS:
            p.pfValues[0] = e.Number(QStringLiteral("x"));
            p.pfValues[1] = e.Number(QStringLiteral("y"));
            break;
        case eLINE:
            p.pfValues[0] = e.Number(QStringLiteral("x1"));
            p.pfValues[1] = e.Number(QStringLiteral("y1"));
            p.pfValues[2] = e.Number(QStringLiteral("x2"));
            p.pfValues[3] = e.Number(QStringLiteral("y2"));
            break;
        case eSPLINE:
            for (int i = 0; i < 6; ++i) p.pfValues[2 * i] = p.pfValues[2 * i + 1] = float(i) * 0.2f;
            break;
        case eCOLOR:
            p.pfValues[2] = e.Number(QStringLiteral("r"));
            p.pfValues[3] = e.Number(QStringLiteral("g"));
            p.pfValues[4] = e.Number(QStringLiteral("b"));
            break;
        case eCOMBO: p.pfValues[1] = 100.0f; break;
        case eGEO: break;
        }
        op.AddParameter(p);
    }
    return op;
}

}  // namespace tessaro_bench

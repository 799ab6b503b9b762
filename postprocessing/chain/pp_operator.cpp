/*
 * Maps each parameter kind to its meaningful value count, appends parameters up to the record cap,
 * and hashes kernel keys with seed 0 so catalogue and chain records match.
 */
#include "pp_operator.h"

#include <QHash>

int PP_ParamValueCount(qint32 kind)
{
    switch (kind) {
    case eSLIDER: return 1;
    case ePOS: return 2;
    case eSPLINE: return 12;
    case eCOLOR: return 5;
    case eLINE: return 4;
    case eCOMBO: return 2;
    case eGEO: return PP_PARAM_VALUES;
    default: return 0;
    }
}

bool SPPOperator::AddParameter(const SPPParameter& parameter)
{
    // At the cap the vector stays unchanged and the caller gets false.
    if (parameters.size() >= size_t(PP_MAX_PARAMETERS))
        return false;
    parameters.push_back(parameter);
    return true;
}

quint32 SPPOperator::HashKernel(const QString& key)
{
    return quint32(qHash(key, 0));
}

#pragma once
// The operator record of a post-processing chain and its typed parameters. The same record type is the
// catalogue template of each operator (header fields only) and the chain's operator (header plus parameters).

#include <QString>
#include <QtGlobal>

#include <vector>

// Parameter kinds, stored as integers in every parameter and in preset files.
enum EParamType : qint32
{
    eSLIDER = 0,  // 1 value: relative 0..1
    ePOS = 1,     // 2 values: x, y
    eSPLINE = 2,  // 12 values: six curve points as x, y pairs
    eCOLOR = 3,   // 5 values: colour-wheel x, y, then red, green, blue (0..1)
    eLINE = 4,    // 4 values: two points
    eCOMBO = 5,   // 2 values: layer method number, opacity in percent
    eGEO = 6      // 256 values: 32 geometry sets of 8; a set is in use when its first value is not 0
};

constexpr int PP_PARAM_VALUES = 256;      // floats per parameter
constexpr int PP_MAX_PARAMETERS = 256;    // parameters an operator may carry
constexpr int PP_GEO_SETS = 32;           // geometry sets in an eGEO parameter
constexpr int PP_GEO_SET_VALUES = 8;      // values per geometry set

// Number of values that carry meaning for a kind; 0 for a number that is no kind.
int PP_ParamValueCount(qint32 kind);

struct SPPParameter
{
    qint32 eType = eSLIDER;                 // an EParamType; kept as a plain integer as in the files
    float pfValues[PP_PARAM_VALUES] = {};

    SPPParameter() = default;
    explicit SPPParameter(qint32 kind) : eType(kind) {}
};

// Why the last main run of a chain left an operator out (iLastFailure of SPPOperator).
enum EOperatorFailure : qint32
{
    ePPApplied = 0,          // applied, switched off, or not run yet
    ePPTextureMissing = 1,   // a texture it draws from is not loaded
    ePPOutOfMemory = 2,      // memory was refused
    ePPNotCalculated = 3     // failed for another reason
};

// Operator types (eType of SPPOperator): 0 tonemapping, 1 enhance, 2 geometry, 3 exposure, 4 color,
// 5 smooth, 6 artwork, 7 mask.
struct SPPOperator
{
    QString sKernel;              // kernel key, e.g. "MP_calcPixelLocalContrast"
    quint32 uiKernelHash = 0;     // quint32(qHash(sKernel, 0)); never written to a file
    QString sName;                // catalogue display name; never written to a file
    qint32 eType = 0;
    bool bActive = true;
    qint32 iprecalcSmooth = 0;    // > 0: local-contrast pre-smoothing before the operator
    bool bReadBWPoint = false;
    bool bCalcBW = false;
    bool bCalcGradation = false;  // stored and copied, not evaluated
    bool bPano = false;           // catalogue only; never written to a file
    qint32 iLastFailure = ePPApplied;   // an EOperatorFailure of the last main run; never written to a file

    // The parameters in definition order (parameter k is engine row k). One contiguous block, so a
    // record costs one allocation however many parameters it has, and copies are deep.
    std::vector<SPPParameter> parameters;

    int ParameterCount() const { return int(parameters.size()); }
    // Appends a parameter unless the record already holds PP_MAX_PARAMETERS; false then.
    bool AddParameter(const SPPParameter& parameter);

    // The hash that catalogue entries and chain records share for a key.
    static quint32 HashKernel(const QString& key);
};

#pragma once

// The fusion methods of the HDR operator dock, read from the compiled-in list ":/operators/HDROperators.xml".
//
// Reading rules: an attribute an element does not carry reads as empty text; integers are parsed in base 10
// and anything else ("0.0", "abc", empty) reads as 0; `default` is a float, unreadable text reads as 0. An
// operator is taken only when `visible` is exactly "1" and `version` is at most 300. The reader keeps the
// resource's own texts: translating them (context "HDROperators.xml") is the dock's business.

#include <QByteArray>
#include <QString>

#include <vector>

// One `parameter` element. Its position among its operator's parameter elements is its slot: the slider row
// slot and the row of the parameter block.
struct SHDRParameterRecord
{
    QString sVisible;
    QString sType;
    QString sStyle;
    QString sTooltip;
    QString sName;
    QString sLow;
    QString sHigh;
    QString sUnit;
    int iOrder = 0;
    int iMin = 0;
    int iMax = 0;
    int iGrating = 0;      // 0 counts as 1 in the slider
    float fDefault = 0.0f; // relative position 0..1
};

// One taken `operator` element with all its parameter elements in document order.
struct SHDROperatorRecord
{
    QString sName;
    QString sKernel;
    int iVersion = 0;
    int iWhiteOpacity = 0;
    std::vector<SHDRParameterRecord> parameters;

    // The slots that get a slider, top to bottom on the operator's page: visible elements of type "slider" in
    // ascending `order`, equal orders in document order. An `order` that is negative or not below the number
    // of elements gives no slider. Only slots 0..kHDRParameterSlots - 1 take part: the parameter block has no
    // row for the others.
    std::vector<int> SliderSlots() const;
};

// The rows of the parameter block, and so the slider slots an operator can have.
constexpr int kHDRParameterSlots = 11;

struct SHDROperatorList
{
    std::vector<SHDROperatorRecord> operators;   // the taken operators, in document order: list row n = entry n
    // Empty when the text parsed; otherwise the one diagnostic line (no line end):
    // "ERROR in HDROperators.xml: <parser message> at line <n> column <m>". No operators then.
    QString sError;
};

// Reads the text of an operator list.
SHDROperatorList ReadHDROperatorList(const QByteArray& text);

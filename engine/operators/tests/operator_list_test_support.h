#pragma once

// Reading the compiled-in operator list in the families' tests: every family checks its own definitions
// (names, types, flags, elements, defaults, geometry rows) against what its drivers read.

#include "operator_test_kit.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace oplist {

// The parsed ":/operators/PPOperators.xml"; a parse error fails the calling test with its line.
inline QDomDocument operatorList()
{
    QFile file(QStringLiteral(":/operators/PPOperators.xml"));
    QDomDocument doc;
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "PPOperators.xml is not compiled in";
        return doc;
    }
    QString error;
    int line = 0;
    if (!doc.setContent(&file, &error, &line))
        ADD_FAILURE() << "PPOperators.xml: " << error.toStdString() << " at line " << line;
    return doc;
}

// The first definition of `key`, or a null element; counts how often the key occurs.
inline QDomElement definitionOf(const QDomDocument& doc, const char* key, int* occurrences = nullptr)
{
    QDomElement found;
    int n = 0;
    const QDomNodeList ops = doc.documentElement().elementsByTagName(QStringLiteral("operator"));
    for (int i = 0; i < ops.size(); ++i) {
        const QDomElement op = ops.at(i).toElement();
        if (op.attribute(QStringLiteral("kernel")) == QLatin1String(key)) {
            if (found.isNull()) found = op;
            ++n;
        }
    }
    if (occurrences) *occurrences = n;
    return found;
}

// The record the dock fills from a definition's defaults, row by row in element order: slider positions,
// colours (p[row][2..4]), curves flat at 1, the combo at method 0 and opacity 100; geometry rows empty.
inline std::unique_ptr<MP_Params> defaultRecord(const QDomElement& op)
{
    auto p = opkit::Record(0);
    p->p[0][1] = 0.0f;
    int row = 0;
    for (QDomElement e = op.firstChildElement(); !e.isNull(); e = e.nextSiblingElement(), ++row) {
        const QString tag = e.tagName();
        if (tag == QLatin1String("slider"))
            p->p[row][0] = e.attribute(QStringLiteral("default")).toFloat();
        if (tag == QLatin1String("spline"))
            opkit::SetFlatCurve(*p, row, 1.0f);
        if (tag == QLatin1String("color")) {
            p->p[row][2] = e.attribute(QStringLiteral("r")).toFloat();
            p->p[row][3] = e.attribute(QStringLiteral("g")).toFloat();
            p->p[row][4] = e.attribute(QStringLiteral("b")).toFloat();
        }
        if (tag == QLatin1String("combo"))
            p->p[row][1] = 100.0f;
    }
    return p;
}

}  // namespace oplist

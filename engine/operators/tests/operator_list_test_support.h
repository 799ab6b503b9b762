#pragma once

// Reading the compiled-in operator list in the families' tests: every family checks its own definitions
// (names, types, flags, elements, defaults, geometry rows) against what its drivers read.

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <gtest/gtest.h>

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

}  // namespace oplist

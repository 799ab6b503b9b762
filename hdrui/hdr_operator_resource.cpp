/*
 * Turns the operator list text into records: a DOM parse, then one pass over the root's operator
 * children that filters each operator and copies its attributes, with each parameter child read by
 * ReadParameter. SliderSlots works on one finished record and picks which of its slots carry a
 * slider, and in what order.
 */
#include "hdr_operator_resource.h"

#include <QDomDocument>
#include <QDomElement>

#include <algorithm>

namespace {

// The newest list format this program understands; later operators are left to later programs.
constexpr int kNewestOperatorVersion = 300;

int IntAttribute(const QDomElement& e, const char* name)
{
    bool ok = false;
    const int value = e.attribute(QLatin1String(name)).toInt(&ok, 10);
    // QString::toInt already gives 0 on failure, which includes text such as "1.5" and numbers
    // outside int range; the ok check makes that fallback visible here.
    return ok ? value : 0;
}

float FloatAttribute(const QDomElement& e, const char* name)
{
    bool ok = false;
    const float value = e.attribute(QLatin1String(name)).toFloat(&ok);
    return ok ? value : 0.0f;
}

QString TextAttribute(const QDomElement& e, const char* name) { return e.attribute(QLatin1String(name)); }

SHDRParameterRecord ReadParameter(const QDomElement& e)
{
    SHDRParameterRecord p;
    p.sVisible = TextAttribute(e, "visible");
    p.sType = TextAttribute(e, "type");
    p.sStyle = TextAttribute(e, "style");
    p.sTooltip = TextAttribute(e, "tooltip");
    p.sName = TextAttribute(e, "name");
    p.sLow = TextAttribute(e, "low");
    p.sHigh = TextAttribute(e, "high");
    p.sUnit = TextAttribute(e, "unit");
    p.iOrder = IntAttribute(e, "order");
    p.iMin = IntAttribute(e, "min");
    p.iMax = IntAttribute(e, "max");
    p.iGrating = IntAttribute(e, "grating");
    p.fDefault = FloatAttribute(e, "default");
    return p;
}

}  // namespace

std::vector<int> SHDROperatorRecord::SliderSlots() const
{
    const int m = int(parameters.size());
    // Only the first kHDRParameterSlots elements are scanned, but k runs up to the full count m.
    // With 14 elements, an element in slot 3 with order 12 is still placed if it is a visible
    // slider.
    const int usable = std::min(m, kHDRParameterSlots);
    std::vector<int> placed;
    // The outer loop walks the order values and the inner loop walks the slots, which gives
    // ascending order with ties in slot order. For example, slots 0, 1 and 2 with orders 1, 0 and
    // 1 give [1, 0, 2].
    for (int k = 0; k < m; ++k)
        for (int j = 0; j < usable; ++j) {
            const SHDRParameterRecord& p = parameters[size_t(j)];
            if (p.sVisible == QLatin1String("1") && p.iOrder == k && p.sType == QLatin1String("slider"))
                placed.push_back(j);
        }
    return placed;
}

SHDROperatorList ReadHDROperatorList(const QByteArray& text)
{
    SHDROperatorList list;
    QDomDocument document;
    QString message;
    int line = 0, column = 0;
    if (!document.setContent(text, &message, &line, &column)) {
        list.sError = QStringLiteral("ERROR in HDROperators.xml: %1 at line %2 column %3").arg(message).arg(line).arg(column);
        return list;
    }
    const QDomElement root = document.documentElement();
    for (QDomElement op = root.firstChildElement(QStringLiteral("operator")); !op.isNull();
         op = op.nextSiblingElement(QStringLiteral("operator"))) {
        // A missing or unreadable version reads as 0 and so passes the version check. A hidden
        // operator is dropped before any of its parameters are read.
        if (TextAttribute(op, "visible") != QLatin1String("1") || IntAttribute(op, "version") > kNewestOperatorVersion)
            continue;
        SHDROperatorRecord record;
        record.sName = TextAttribute(op, "name");
        record.sKernel = TextAttribute(op, "kernel");
        record.iVersion = IntAttribute(op, "version");
        record.iWhiteOpacity = IntAttribute(op, "whiteopacity");
        for (QDomElement p = op.firstChildElement(QStringLiteral("parameter")); !p.isNull();
             p = p.nextSiblingElement(QStringLiteral("parameter")))
            record.parameters.push_back(ReadParameter(p));
        // Moving the record avoids copying its parameter vector.
        list.operators.push_back(std::move(record));
    }
    return list;
}

/*
 * Implements the preset header's display texts, the structure settings and the dock stack's marker
 * code for one operator. Names are translated through Qt unless the category is "user", and the
 * marker code is derived from the operator's parameter list.
 */
#include "post_processing.h"

#include "preset_file.h"

#include <QCoreApplication>

QString CPostProcessing::GetDisplayName() const
{
    if (m_Category == QLatin1String("user"))
        return m_DisplayName;
    // translate() reads source texts as UTF-8, so names with umlauts must be passed that way.
    return QCoreApplication::translate("PPPreset", m_DisplayName.toUtf8().constData());
}

QString CPostProcessing::GetCategoryAndName() const
{
    if (m_Category.isEmpty())
        return GetDisplayName();
    // The category is translated in its own context, "PPPresetCategory", and joined to the display
    // name with one space.
    return QCoreApplication::translate("PPPresetCategory", m_Category.toUtf8().constData()) + QLatin1Char(' ')
           + GetDisplayName();
}

void CPostProcessing::SetStructure(qint32 type, float smoothing, float value1, float value2, float value3,
                                   float value4, bool showStructure, qint32 colour1, qint32 colour2,
                                   qint32 colour3, qint32 colour4)
{
    m_StructureType = type;
    m_StructureSmoothing = smoothing;
    m_CategoryStrength[0] = value1;
    m_CategoryStrength[1] = value2;
    m_CategoryStrength[2] = value3;
    m_CategoryStrength[3] = value4;
    m_ShowStructure = showStructure;
    m_DetectionColour[0] = colour1;
    m_DetectionColour[1] = colour2;
    m_DetectionColour[2] = colour3;
    m_DetectionColour[3] = colour4;
}

int CPostProcessing::GetOperatorColor(int index) const
{
    if (index < 0 || index >= GetOperatorCount())
        return 0xFFFF;
    const SPPOperator& op = m_Operators[size_t(index)];
    const SPPParameter* blend = nullptr;
    bool geometryInUse = false;
    for (const SPPParameter& p : op.parameters) {
        if (p.eType == eCOMBO)
            blend = &p;  // the last blend element decides
        else if (p.eType == eGEO) {
            // A geometry set counts as in use when its first value, at offset set *
            // PP_GEO_SET_VALUES, is nonzero.
            for (int set = 0; set < PP_GEO_SETS; ++set)
                if (p.pfValues[set * PP_GEO_SET_VALUES] != 0.0f)
                    geometryInUse = true;
        }
    }
    if (!blend)
        return 0xFFFF;
    // The value is truncated to int. For example, method 38 with a geometry set in use gives 3 |
    // 0x80 = 0x83, and method 5 gives 1.
    const int method = int(blend->pfValues[0]);
    int code = 1;
    if (method == 0)
        code = 0;
    else if (method == 37)
        code = 2;
    else if (method == 38)
        code = 3;
    else if (method == 39)
        code = 4;
    if (geometryInUse)
        code |= 0x80;
    return code;
}

bool CPostProcessing::IsKnownKernel(const QString& key)
{
    // A key counts as known when the catalogue lookup returns a non-empty key.
    return !PP_CatalogueKernelKey(key).isEmpty();
}

#include "preset_file.h"

#include "operator_definitions.h"

#include "log.h"
#include "common/program_version.h"
#include "post_processing.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

PPKernelCatalogue& CatalogueSlot()
{
    // Until the dock installs its own, presets are checked against the compiled-in operator resource, so
    // every road that reads presets (start-up, batch, tests) checks keys the same way.
    static PPKernelCatalogue catalogue = [](const QString& key) {
        return CurrentOperatorCatalogue()->FindKernel(key);
    };
    return catalogue;
}

// Parameter groups a file can name: Parameter_0 .. Parameter_f.
constexpr int kMaxFileParameters = 16;

// Values read from a file reach drivers that take loop counts, radii and table indices from them: keep the
// documented ranges. Every value of a slider, position, line, curve or colour is relative (0..1); a blend
// element's opacity is a percentage. (A file holds no negative value; the layer method and the geometry sets
// have no upper end the engine could trip over.)
void ClampReadValues(SPPParameter& p)
{
    switch (p.eType) {
    case eSLIDER:
    case ePOS:
    case eSPLINE:
    case eCOLOR:
    case eLINE:
        for (int i = 0; i < PP_ParamValueCount(p.eType); ++i)
            p.pfValues[i] = std::min(p.pfValues[i], 1.0f);
        break;
    case eCOMBO:
        p.pfValues[1] = std::min(p.pfValues[1], 100.0f);
        break;
    default:
        break;
    }
}

// A parameter is read as the kind its operator's definition gives its row, not as the kind the file names: a
// file that calls a slider a curve would otherwise hand the engine twelve values of up to 4,294,967.295 in a
// slider's row. Values beyond the definition kind's count are dropped; returns whether the kind changed.
bool ConformToDefinition(SPPParameter& p, const SParameterElement& element)
{
    if (p.eType == element.eKind)
        return false;
    p.eType = element.eKind;
    for (int i = PP_ParamValueCount(p.eType); i < PP_PARAM_VALUES; ++i)
        p.pfValues[i] = 0.0f;
    return true;
}

QString OperatorGroupName(int i)
{
    return QString::asprintf("Operator_%06i", i);
}

// Whether the settings read as a preset: a header key or the first operator group. A stray line the ini
// reader cannot parse in an otherwise sound preset does not refuse it.
bool HoldsPreset(const QSettings& settings)
{
    for (const char* key : {"TimeStamp", "DisplayName", "Category"})
        if (settings.contains(QLatin1String(key)))
            return true;
    return settings.childGroups().contains(OperatorGroupName(0));
}

} // namespace

void PP_SetKernelCatalogue(PPKernelCatalogue catalogue)
{
    CatalogueSlot() = std::move(catalogue);
}

PPKernelCatalogue PP_GetKernelCatalogue()
{
    return CatalogueSlot();
}

QString PP_CatalogueKernelKey(const QString& key)
{
    const PPKernelCatalogue& catalogue = CatalogueSlot();
    if (!catalogue || key.isEmpty())
        return QString();
    const QString spelling = catalogue(key);
    // Only an exact match up to letter case may pass: the dispatcher runs every entry a key begins.
    if (spelling.compare(key, Qt::CaseInsensitive) != 0)
        return QString();
    return spelling;
}

quint32 PP_EncodePresetValue(float value)
{
    // The product is formed in double precision from the float, then truncated: 0.7f is stored as 699.
    const double product = double(value) * 1000.0;
    if (std::isnan(product) || product <= 0.0)
        return 0;
    if (product >= 4294967295.0)
        return 4294967295u;
    return quint32(qint64(product));
}

float PP_DecodePresetValue(quint32 stored)
{
    return float(stored) * 0.001f;
}

qint32 CPostProcessing::CurrentTimeStamp()
{
    return qint32(QDateTime::currentSecsSinceEpoch());
}

QString CPostProcessing::ParameterGroupName(int n)
{
    if (n < 0 || n >= kMaxFileParameters)
        return QString();
    return QStringLiteral("Parameter_") + QString::number(n, 16);
}

bool CPostProcessing::Save(bool asUser)
{
    QSettings settings(m_FilePath, QSettings::IniFormat);
    settings.clear();

    const bool stampNow = asUser && m_Category != QLatin1String("user");
    settings.setValue("TimeStamp", stampNow ? CurrentTimeStamp() : m_TimeStamp);
    settings.setValue("DisplayName", m_DisplayName);
    settings.setValue("Category", asUser ? QStringLiteral("user") : m_Category);
    settings.setValue("SearchTag", m_SearchTag);
    settings.setValue("VersionMajor", ProgramVersion::Major);
    settings.setValue("VersionMinor", ProgramVersion::Minor);
    settings.setValue("VersionBuild", ProgramVersion::Build);
    settings.setValue("VersionFamily", ProgramVersion::Family);

    for (size_t i = 0; i < m_Operators.size(); ++i) {
        const SPPOperator& op = m_Operators[i];
        settings.beginGroup(OperatorGroupName(int(i)));
        settings.setValue("Kernel", op.sKernel);
        settings.setValue("eType", op.eType);
        settings.setValue("bActive", op.bActive);
        settings.setValue("iprecalcSmooth", op.iprecalcSmooth);
        settings.setValue("bReadBWPoint", op.bReadBWPoint);
        settings.setValue("bCalcBW", op.bCalcBW);
        settings.setValue("bCalcGradation", op.bCalcGradation);

        // Beyond Parameter_f a group would have no name and its keys would land in the operator's group.
        const int count = std::min(op.ParameterCount(), kMaxFileParameters);
        if (op.ParameterCount() > kMaxFileParameters)
            LogPrintf("%s - %d parameters not written\n", qPrintable(op.sKernel),
                      op.ParameterCount() - kMaxFileParameters);
        for (int n = 0; n < count; ++n) {
            const SPPParameter& p = op.parameters[size_t(n)];
            settings.beginGroup(ParameterGroupName(n));
            settings.setValue("eType", p.eType);
            int used = 0;
            for (int k = 0; k < PP_PARAM_VALUES; ++k)
                if (p.pfValues[k] != 0.0f)
                    used = k + 1;
            settings.beginWriteArray("pfValues", used);
            for (int k = 0; k < used; ++k) {
                if (p.pfValues[k] == 0.0f)
                    continue;
                settings.setArrayIndex(k);
                settings.setValue("uiValue", PP_EncodePresetValue(p.pfValues[k]));
            }
            settings.endArray();
            settings.endGroup();
        }
        settings.endGroup();
    }
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool CPostProcessing::SaveAs(const QString& path, bool asUser)
{
    const QString own = m_FilePath;
    m_FilePath = path;
    const bool ok = Save(asUser);
    m_FilePath = own;
    return ok;
}

bool CPostProcessing::AppendOperatorsFrom(const QString& path)
{
    const QString own = m_FilePath;
    m_FilePath = path;
    m_AppendMode = true;
    const bool ok = Load();
    m_AppendMode = false;
    m_FilePath = own;
    return ok;
}

bool CPostProcessing::Load()
{
    QSettings settings(m_FilePath, QSettings::IniFormat);
    bool result = true;

    // A missing file reads as an empty preset. A file that is there but holds nothing a preset holds
    // (binary junk, another kind of file) would load as an empty preset without a word: it is refused with
    // a line naming it.
    if (QFileInfo(m_FilePath).size() > 0 && !HoldsPreset(settings)) {
        LogPrintf("%s\n", QCoreApplication::translate("CPostProcessing", "%1 - die Datei ist keine lesbare Voreinstellung")
                              .arg(m_FilePath).toUtf8().constData());
        if (!m_AppendMode) {
            m_Operators.clear();
            m_TimeStamp = 0;
            m_DisplayName.clear();
            m_Category.clear();
            m_SearchTag.clear();
            m_TranslatedSearchTag.clear();
        }
        return false;
    }

    if (!m_AppendMode) {
        m_Operators.clear();
        m_TimeStamp = settings.value("TimeStamp").toInt();
        m_DisplayName = settings.value("DisplayName").toString();
        m_Category = settings.value("Category").toString();
        // Ini keys are case-sensitive here; the tag key is accepted in any letter case.
        QString tagKey;
        for (const QString& key : settings.childKeys())
            if (key.compare(QLatin1String("SearchTag"), Qt::CaseInsensitive) == 0) {
                tagKey = key;
                break;
            }
        if (!tagKey.isEmpty()) {
            m_SearchTag = settings.value(tagKey).toString();
            m_TranslatedSearchTag =
                QCoreApplication::translate("PPPresetCategory", m_SearchTag.toUtf8().constData());
        } else {
            m_SearchTag.clear();
            m_TranslatedSearchTag.clear();
        }
    }

    QStringList groups = settings.childGroups();
    groups.sort();
    for (int i = 0; i < groups.size() && groups[i] == OperatorGroupName(i); ++i) {
        settings.beginGroup(groups[i]);
        SPPOperator op;
        const QString key = settings.value("Kernel").toString();
        const QString known = PP_CatalogueKernelKey(key);
        if (known.isEmpty()) {
            LogPrintf("%s - Missing Effect: %s\n", qPrintable(m_FilePath), qPrintable(key));
            result = false;
            settings.endGroup();
            continue;
        }
        op.sKernel = known;  // the catalogue's spelling, so the dispatcher gets an exact key
        const std::shared_ptr<const COperatorCatalogue> catalogue = CurrentOperatorCatalogue();
        const SOperatorDefinition* definition = catalogue ? catalogue->Find(known) : nullptr;
        op.uiKernelHash = SPPOperator::HashKernel(known);
        op.eType = settings.value("eType").toInt();
        op.bActive = settings.value("bActive").toBool();
        op.iprecalcSmooth = settings.value("iprecalcSmooth").toInt();
        op.bReadBWPoint = settings.value("bReadBWPoint").toBool();
        op.bCalcBW = settings.value("bCalcBW").toBool();
        op.bCalcGradation = settings.value("bCalcGradation").toBool();

        QStringList paramGroups = settings.childGroups();
        paramGroups.sort();
        bool hasGeometry = false;
        for (int n = 0; n < paramGroups.size() && paramGroups[n] == ParameterGroupName(n); ++n) {
            settings.beginGroup(paramGroups[n]);
            SPPParameter p(settings.value("eType").toInt());
            const int cap = PP_ParamValueCount(p.eType);
            const int size = std::min(settings.beginReadArray("pfValues"), cap);
            for (int k = 0; k < size; ++k) {
                settings.setArrayIndex(k);
                if (settings.contains("uiValue"))
                    p.pfValues[k] = PP_DecodePresetValue(settings.value("uiValue").toUInt());
            }
            settings.endArray();
            settings.endGroup();
            if (cap == 0)
                continue;  // unknown kind: dropped without a message
            const int row = op.ParameterCount();
            // A geometry record stays one wherever it lands: the program writes it after the rows it read, so
            // an operator saved with fewer rows than its definition has it early, and turning it into the
            // definition's row would drop its values and make the saved chain read back as another chain.
            if (definition && row < int(definition->parameters.size()) && p.eType != eGEO &&
                ConformToDefinition(p, definition->parameters[size_t(row)]))
                LogPrintf("%s - parameter %d read as kind %d, as its definition gives it\n", qPrintable(op.sKernel),
                          row, p.eType);
            ClampReadValues(p);
            hasGeometry = hasGeometry || p.eType == eGEO;
            op.AddParameter(p);
        }
        if (!hasGeometry) {
            LogPrintf("%s - added missing eGEO Param\n", qPrintable(op.sKernel));
            op.AddParameter(SPPParameter(eGEO));
        }
        m_Operators.push_back(op);
        settings.endGroup();
    }
    return result;
}

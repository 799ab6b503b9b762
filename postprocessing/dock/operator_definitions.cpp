/*
 * Reads operator definitions from an XML document into a catalogue keyed by kernel key. A
 * definition is admitted only if it is offered, has a nonempty key that the dispatcher knows, has
 * no more than the allowed number of parameters, and has finite defaults. Each definition keeps
 * its parameter elements grouped by tag kind in a fixed order, with raw attribute text; numbers
 * are parsed when asked for, and unreadable text reads as 0. The catalogue answers exact and
 * case-folded lookups. A process-wide shared instance is built lazily from the compiled-in
 * resource under a mutex, can be replaced by InstallOperatorCatalogue, and is what the kernel
 * lookup installed through PP_SetKernelCatalogue consults.
 */
#include "operator_definitions.h"

#include "common/log.h"
#include "mp_state.h"
#include "engine/core/dispatch.h"
#include "preset_file.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <mutex>

namespace {

// Indexed by operator type: OperatorTypeFromText returns the position of the matching text, so
// this order has to follow the numbering that eType and OperatorTypeColours use.
constexpr const char* kTypeTexts[kOperatorTypeCount] = {"tonemapping", "enhance", "geometry", "exposure",
                                                         "color",       "smooth",  "artwork",  "mask"};

// The parameter element tags in record order, with their kinds.
struct TagKind {
    const char* tag;
    EParamType kind;
};
// This order fixes both the order in which parameters are collected and the lookups in
// ParameterTag; a child tag not listed here is recorded as an unknown element.
constexpr TagKind kParameterOrder[] = {{"slider", eSLIDER}, {"position", ePOS},   {"line", eLINE},
                                       {"spline", eSPLINE}, {"color", eCOLOR},    {"combo", eCOMBO},
                                       {"geometry", eGEO}};

// Text that is not a whole number after trimming, including empty text, reads as 0. For example, "
// 12 " gives 12 and "1.5" gives 0.
int ToInt(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

QString Attribute(const QDomElement& e, const char* name)
{
    return e.attribute(QString::fromLatin1(name));
}

bool IsOne(const QDomElement& e, const char* name)
{
    // Only the exact text "1" counts; "true", " 1" or an absent attribute read as false.
    return Attribute(e, name) == QLatin1String("1");
}

QByteArray Utf8(const QString& s)
{
    return s.toUtf8();
}

// Used only in log messages; a kind with no tag in kParameterOrder is shown as "?".
const char* ParameterTag(EParamType kind)
{
    for (const TagKind& tk : kParameterOrder)
        if (tk.kind == kind)
            return tk.tag;
    return "?";
}

bool IsDispatchKey(const QString& key)
{
    // Built once, on first use, from the engine's kernel key list and never refreshed afterwards;
    // null key pointers are skipped.
    static const QSet<QString> keys = [] {
        QSet<QString> set;
        for (int i = 0; i < MP_GetKernelKeyCount(); ++i)
            if (const char* k = MP_GetKernelKey(i))
                set.insert(QString::fromLatin1(k));
        return set;
    }();
    return keys.contains(key);
}

// The attributes that give an element's default, each a relative value 0..1 (a slider's position, a point's
// coordinates, a colour's channels), and the spline's preset number, which only must be a number.
struct DefaultAttributes {
    EParamType kind;
    std::initializer_list<const char*> names;
    bool relative;
};
// Only these kinds have their defaults checked, so combo and geometry defaults pass unchecked. The
// spline default is not relative, so it is tested for finiteness but not for the 0..1 range.
const DefaultAttributes kDefaultAttributes[] = {
    {eSLIDER, {"default"}, true},   {ePOS, {"x", "y"}, true},        {eLINE, {"x1", "y1", "x2", "y2"}, true},
    {eCOLOR, {"r", "g", "b"}, true}, {eSPLINE, {"default"}, false},
};

// Defaults reach the widgets and from there the stored parameters and the drivers: a definition with a
// default that is no finite number ("inf", "nan") is refused; a relative default outside 0..1 is clamped.
// Unreadable text keeps reading as 0, as every number of a definition does.
bool CheckDefaults(SOperatorDefinition& def, const QString& source)
{
    for (SParameterElement& element : def.parameters) {
        for (const DefaultAttributes& d : kDefaultAttributes) {
            if (d.kind != element.eKind)
                continue;
            for (const char* name : d.names) {
                const QString key = QString::fromLatin1(name);
                // A mutable iterator, so a clamped value can be written back into the element's
                // own attributes.
                const auto it = element.attributes.find(key);
                if (it == element.attributes.end())
                    continue;
                bool ok = false;
                const double value = it->trimmed().toDouble(&ok);
                // Unparsable text is left untouched; Number later reads it as 0.
                if (!ok)
                    continue;
                if (!std::isfinite(value)) {
                    LogPrintf("ERROR in %s: operator definition %s, %s \"%s\": %s=\"%s\" is not a finite number: "
                              "not admitted\n",
                              Utf8(source).constData(), Utf8(def.sKernel).constData(),
                              Utf8(QString::fromLatin1(ParameterTag(element.eKind))).constData(),
                              Utf8(element.Text(QStringLiteral("name"))).constData(), name, Utf8(*it).constData());
                    return false;
                }
                // For example, a slider default of "1.4" is logged and rewritten as "1", and
                // "-0.2" becomes "0".
                if (d.relative && (value < 0.0 || value > 1.0)) {
                    const double clamped = std::clamp(value, 0.0, 1.0);
                    LogPrintf("Operator definition %s in %s: %s \"%s\" %s=%s outside 0..1: clamped to %g\n",
                              Utf8(def.sKernel).constData(), Utf8(source).constData(),
                              Utf8(QString::fromLatin1(ParameterTag(element.eKind))).constData(),
                              Utf8(element.Text(QStringLiteral("name"))).constData(), name, Utf8(*it).constData(),
                              clamped);
                    *it = QString::number(clamped);
                }
            }
        }
    }
    return true;
}

} // namespace

// Alpha 28 on all nine: the colour only tints an item's background.
constinit const QColor OperatorTypeColours[kOperatorTypeColourCount] = {
    QColor(255, 127, 57, 28),  QColor(248, 255, 57, 28), QColor(118, 255, 57, 28),
    QColor(57, 255, 211, 28),  QColor(57, 99, 255, 28),  QColor(187, 57, 255, 28),
    QColor(255, 57, 178, 28),  QColor(128, 128, 128, 28), QColor(128, 128, 128, 28)};

// The comparison is case-sensitive; any text not in kTypeTexts gives -1.
int OperatorTypeFromText(const QString& text)
{
    for (int i = 0; i < kOperatorTypeCount; ++i)
        if (text == QLatin1String(kTypeTexts[i]))
            return i;
    return -1;
}

QString SParameterElement::Text(const QString& name) const
{
    // A missing attribute gives an empty string, which Int and Number read as 0.
    return attributes.value(name);
}

int SParameterElement::Int(const QString& name) const
{
    return ToInt(Text(name));
}

float SParameterElement::Number(const QString& name) const
{
    bool ok = false;
    const float v = Text(name).trimmed().toFloat(&ok);
    return ok ? v : 0.0f;
}

bool SParameterElement::IsShown() const
{
    // Same rule as IsDefinitionOffered, applied to one element: visible must be exactly "1", and
    // an absent version reads 0 and passes.
    return Text(QStringLiteral("visible")) == QLatin1String("1") && Int(QStringLiteral("version")) <= 3;
}

bool SParameterElement::HasTextureRange() const
{
    return eKind == eSLIDER && Text(QStringLiteral("hastexture")) == QLatin1String("1");
}

// Fills only the header fields of a fresh SPPOperator, marked active; no parameter values are set
// here.
SPPOperator SOperatorDefinition::HeaderRecord() const
{
    SPPOperator op;
    op.sKernel = sKernel;
    op.uiKernelHash = uiKernelHash;
    op.sName = sName;
    op.eType = eType;
    op.bActive = true;
    op.iprecalcSmooth = iprecalcSmooth;
    op.bReadBWPoint = bReadBWPoint;
    op.bCalcBW = bCalcBW;
    op.bCalcGradation = bCalcGradation;
    op.bPano = bPano;
    return op;
}

bool IsDefinitionOffered(const QDomElement& operatorElement)
{
    return IsOne(operatorElement, "visible") && ToInt(Attribute(operatorElement, "version")) <= 3;
}

// Reads attributes without validating them; the admission checks are made in AddDefinitions.
SOperatorDefinition ReadOperatorDefinition(const QDomElement& e)
{
    SOperatorDefinition def;
    def.sKernel = Attribute(e, "kernel");
    def.uiKernelHash = SPPOperator::HashKernel(def.sKernel);
    def.sName = Attribute(e, "name");
    def.sTypeText = Attribute(e, "type");
    const int type = OperatorTypeFromText(def.sTypeText);
    def.eType = type >= 0 ? type : eOpEnhance;   // an unknown type still needs a valid colour and list
    def.iprecalcSmooth = ToInt(Attribute(e, "precalcSmooth"));
    def.bReadBWPoint = IsOne(e, "readBWpoint");
    def.bCalcBW = IsOne(e, "calcBW");
    def.bCalcGradation = IsOne(e, "calcGradation");
    def.bPano = IsOne(e, "pano");

    // Collected kind by kind: this order, not the document's interleaving, fixes the engine rows.
    for (const TagKind& tk : kParameterOrder) {
        const QString tag = QString::fromLatin1(tk.tag);
        // Only direct children with this tag are taken; nested elements are not searched.
        for (QDomElement p = e.firstChildElement(tag); !p.isNull(); p = p.nextSiblingElement(tag)) {
            SParameterElement element;
            element.eKind = tk.kind;
            const QDomNamedNodeMap attrs = p.attributes();
            for (int i = 0; i < attrs.count(); ++i) {
                const QDomAttr a = attrs.item(i).toAttr();
                element.attributes.insert(a.name(), a.value());
            }
            def.parameters.push_back(std::move(element));
        }
    }
    // A second pass over all direct children records, in document order, every tag outside
    // kParameterOrder, repeats included; admission does not depend on this list.
    for (QDomElement p = e.firstChildElement(); !p.isNull(); p = p.nextSiblingElement()) {
        bool known = false;
        for (const TagKind& tk : kParameterOrder)
            known = known || p.tagName() == QLatin1String(tk.tag);
        if (!known)
            def.unknownElements.append(p.tagName());
    }
    return def;
}

// On failure the document is reset to empty, so the caller never keeps partial content; the
// parser's message and position are logged under the label.
bool ParseDefinitionDocument(const QByteArray& text, const QString& fileLabel, QDomDocument& document)
{
    QString message;
    int line = 0, column = 0;
    if (document.setContent(text, &message, &line, &column))
        return true;
    LogPrintf("ERROR in %s: %s at line %d column %d\n", Utf8(fileLabel).constData(), Utf8(message).constData(),
              line, column);
    document = QDomDocument();
    return false;
}

const QString& COperatorCatalogue::ResourcePath()
{
    static const QString path = QStringLiteral(":/operators/PPOperators.xml");
    return path;
}

// A file that cannot be opened or parsed yields an empty catalogue rather than an error.
COperatorCatalogue COperatorCatalogue::FromResource(const QString& path)
{
    COperatorCatalogue catalogue;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return catalogue;
    QDomDocument document;
    // The message names the compiled-in resource whatever path the text came from.
    if (ParseDefinitionDocument(file.readAll(), QStringLiteral("PPOperators.xml"), document))
        catalogue.AddDefinitions(document);
    return catalogue;
}

// Returns how many definitions were admitted; each refusal is logged and skipped. The duplicate
// test comes before the dispatcher test, so a repeated key is dropped without a message.
int COperatorCatalogue::AddDefinitions(const QDomDocument& document, const QString& source)
{
    int added = 0;
    const QDomElement root = document.documentElement();
    const QString tag = QStringLiteral("operator");
    for (QDomElement e = root.firstChildElement(tag); !e.isNull(); e = e.nextSiblingElement(tag)) {
        if (!IsDefinitionOffered(e))
            continue;
        SOperatorDefinition def = ReadOperatorDefinition(e);
        const QByteArray name = Utf8(def.sName);
        if (def.sKernel.isEmpty()) {
            // The dispatcher runs every key that begins with the given text: an empty key would run them all.
            LogPrintf("Operator definition \"%s\" has no kernel key: not admitted\n", name.constData());
            continue;
        }
        if (m_Index.contains(def.sKernel))
            continue;   // the first definition of a key wins
        if (!IsDispatchKey(def.sKernel)) {
            // The dispatcher runs every entry that begins with the key: a key that is not an operator's own
            // (a family prefix such as "MP_calcPixelMask") would run a whole family.
            LogPrintf("Operator definition %s in %s is not an operator key: not admitted\n",
                      Utf8(def.sKernel).constData(), Utf8(source).constData());
            continue;
        }
        if (def.parameters.size() > size_t(PP_MAX_DEFINITION_PARAMETERS)) {
            LogPrintf("Operator definition %s has %d parameters, more than %d: not admitted\n",
                      Utf8(def.sKernel).constData(), int(def.parameters.size()), PP_MAX_DEFINITION_PARAMETERS);
            continue;
        }
        if (!CheckDefaults(def, source))
            continue;
        if (OperatorTypeFromText(def.sTypeText) < 0)
            LogPrintf("Operator definition %s has unknown type \"%s\": typed as enhance\n",
                      Utf8(def.sKernel).constData(), Utf8(def.sTypeText).constData());
        // The index is the definition's position before it is appended, so the stored indices stay
        // valid as long as definitions are only ever appended.
        const int index = int(m_Definitions.size());
        m_Index.insert(def.sKernel, index);
        // Keeps the first of keys that differ only in case. For example, after "MP_Foo" and then
        // "mp_foo", both keep exact entries, but the folded "mp_foo" points to "MP_Foo".
        const QString folded = def.sKernel.toLower();
        if (!m_FoldedIndex.contains(folded))
            m_FoldedIndex.insert(folded, index);
        m_KernelKeys.append(def.sKernel);
        m_Definitions.push_back(std::move(def));
        ++added;
    }
    return added;
}

// An exact key is returned as given; otherwise a case-insensitive match returns the catalogue's
// own spelling, and no match gives an empty QString.
QString COperatorCatalogue::FindKernel(const QString& key) const
{
    if (m_Index.contains(key))
        return key;
    const auto it = m_FoldedIndex.constFind(key.toLower());
    return it == m_FoldedIndex.constEnd() ? QString() : m_Definitions[size_t(*it)].sKernel;
}

// Exact match only. The pointer points into m_Definitions and stays valid while this catalogue is
// unchanged.
const SOperatorDefinition* COperatorCatalogue::Find(const QString& key) const
{
    const auto it = m_Index.constFind(key);
    return it == m_Index.constEnd() ? nullptr : &m_Definitions[size_t(*it)];
}

void MarkTextureRange(const SParameterElement& slider)
{
    if (!slider.HasTextureRange())
        return;
    // Clamped before the loop: a file could name any range, the table has kTextureSlotMax + 1 slots.
    const int lo = std::max(slider.Int(QStringLiteral("min")), 0);
    // For example, min=-3 and max=500 mark slots 0 through kTextureSlotMax, while min greater than
    // max marks nothing.
    const int hi = std::min(slider.Int(QStringLiteral("max")), kTextureSlotMax);
    for (int slot = lo; slot <= hi; ++slot)
        MP_UI_SetFlagTableEntry(unsigned(slot), 1);
}

void COperatorCatalogue::MarkTextureRanges() const
{
    for (const SOperatorDefinition& def : m_Definitions)
        for (const SParameterElement& p : def.parameters)
            MarkTextureRange(p);
}

namespace {
// Guards only g_Catalogue. Callers receive shared_ptr copies, so a replaced catalogue stays alive
// for as long as someone still uses it.
std::mutex g_CatalogueMutex;
std::shared_ptr<const COperatorCatalogue> g_Catalogue;
} // namespace

std::shared_ptr<const COperatorCatalogue> CurrentOperatorCatalogue()
{
    std::lock_guard<std::mutex> lock(g_CatalogueMutex);
    // The first caller builds the catalogue from the resource; if one was installed before that,
    // the resource is never read.
    if (!g_Catalogue)
        g_Catalogue = std::make_shared<const COperatorCatalogue>(COperatorCatalogue::FromResource());
    return g_Catalogue;
}

void InstallOperatorCatalogue(std::shared_ptr<const COperatorCatalogue> catalogue)
{
    std::lock_guard<std::mutex> lock(g_CatalogueMutex);
    // Installing a null pointer makes the next CurrentOperatorCatalogue call rebuild the catalogue
    // from the resource.
    g_Catalogue = std::move(catalogue);
}

void InstallOperatorCatalogueLookup()
{
    // The catalogue is looked up at every call, so a catalogue installed later (the dock's, with add-ons)
    // is the one asked.
    PP_SetKernelCatalogue([](const QString& key) { return CurrentOperatorCatalogue()->FindKernel(key); });
}

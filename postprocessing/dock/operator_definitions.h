#pragma once

// The operator definitions of ":/operators/PPOperators.xml" (and, later, of add-on files of the same schema)
// and the catalogue of admitted operators built from them.
//
// A definition is admitted when its `visible` is "1" and its `version` at most 3 (text that is no number
// counts as 0); the first admitted definition of a kernel key wins, also against documents added later.
// Attributes are read by name as text: a missing one is empty text, an unreadable number 0. The document
// type declaration is ignored and nothing is validated.
//
// Beyond that, a definition that would overrun the engine's record or tables is refused or tamed, each with
// one log line: no kernel key (an empty key would match every dispatcher entry) or more than
// PP_MAX_DEFINITION_PARAMETERS parameter elements, or a key that is not an exact dispatch-table key: not admitted; a type text outside the eight: typed as
// enhance.

#include "pp_operator.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QDomDocument;
class QDomElement;

// Operator type numbers (SPPOperator::eType), in the order of their texts in the definitions.
enum EOperatorType : qint32
{
    eOpToneMapping = 0,
    eOpEnhance = 1,
    eOpGeometry = 2,
    eOpExposure = 3,
    eOpColor = 4,
    eOpSmooth = 5,
    eOpArtwork = 6,
    eOpMask = 7
};
constexpr int kOperatorTypeCount = 8;

// The type number of a definition's `type` text ("tonemapping" ... "mask"), -1 for any other text.
int OperatorTypeFromText(const QString& text);

// Marker colours of the operator types (index = type number; index 8 is the panorama filter button), all with
// alpha 28. Constant-initialised, so usable before main and from other static initialisers.
constexpr int kOperatorTypeColourCount = 9;
extern const QColor OperatorTypeColours[kOperatorTypeColourCount];

// The engine's MP_Params has 11 parameter rows; parameter k of a record is row k.
constexpr int PP_MAX_DEFINITION_PARAMETERS = 11;

// Highest slot of the engine's texture flag table.
constexpr int kTextureSlotMax = 1023;

// One parameter element of a definition with its attributes as read.
struct SParameterElement
{
    EParamType eKind = eSLIDER;
    QHash<QString, QString> attributes;

    QString Text(const QString& name) const;     // empty text when missing
    int Int(const QString& name) const;          // decimal integer; 0 when missing or unreadable
    float Number(const QString& name) const;     // decimal fraction; 0 when missing or unreadable
    // Visible elements show their widgets; hidden ones (visible not "1", or version above 3) keep their row.
    bool IsShown() const;
    // A slider whose hastexture is "1": its min..max range names texture slots.
    bool HasTextureRange() const;
};

// One admitted definition: the operator's header fields and its parameter elements in record order
// (sliders, positions, lines, splines, colours, combos, geometries; each group in document order).
struct SOperatorDefinition
{
    QString sKernel;
    quint32 uiKernelHash = 0;       // SPPOperator::HashKernel(sKernel)
    QString sName;                  // the `name` attribute as written (the translator's source text)
    QString sTypeText;              // the `type` attribute as written
    qint32 eType = eOpEnhance;
    qint32 iprecalcSmooth = 0;
    bool bReadBWPoint = false;
    bool bCalcBW = false;
    bool bCalcGradation = false;
    bool bPano = false;
    std::vector<SParameterElement> parameters;
    // Tags of child elements that are no parameter element (a control kind this program does not know); the
    // panel reports them when it is built.
    QStringList unknownElements;

    // The catalogue's header-only operator record: every header field, no parameters. The display name is
    // the untranslated `name`; the dock translates it in context "PPOperators.xml".
    SPPOperator HeaderRecord() const;
};

// Reads one definition element. Never fails: missing attributes read as empty text or 0.
SOperatorDefinition ReadOperatorDefinition(const QDomElement& operatorElement);

// Whether a definition element passes the visible/version rule (key and size rules are the catalogue's).
bool IsDefinitionOffered(const QDomElement& operatorElement);

// Parses a definition document. On a parse error writes "ERROR in " + fileLabel + ": " + the parser's message
// + " at line " + line + " column " + column and returns false with an empty document.
bool ParseDefinitionDocument(const QByteArray& text, const QString& fileLabel, QDomDocument& document);

class COperatorCatalogue
{
public:
    // The path of the compiled-in definitions.
    static const QString& ResourcePath();

    // Reads the definition file at path (the compiled-in resource unless told otherwise) into a new
    // catalogue. A parse error is logged under the name "PPOperators.xml" and gives an empty catalogue; a
    // file that cannot be opened gives an empty catalogue too.
    static COperatorCatalogue FromResource(const QString& path = ResourcePath());

    // Adds the admitted definitions of one document in document order; returns how many were added. A key
    // that is not an exact key of the engine's dispatch table is not admitted (logged with source, the
    // document's file name).
    int AddDefinitions(const QDomDocument& document, const QString& source = QStringLiteral("PPOperators.xml"));

    // Exact key match: the chain's dispatcher needs the key as the catalogue spells it.
    bool IsKnownKernel(const QString& key) const { return m_Index.contains(key); }
    // The catalogue's spelling of a key that equals one of its keys up to letter case; empty otherwise.
    QString FindKernel(const QString& key) const;
    // The admitted kernel keys in load order.
    const QStringList& KernelKeys() const { return m_KernelKeys; }

    int Count() const { return int(m_Definitions.size()); }
    const std::vector<SOperatorDefinition>& Definitions() const { return m_Definitions; }
    // The definition of an exact key; null when the catalogue does not hold it.
    const SOperatorDefinition* Find(const QString& key) const;

    // Marks the slots of every texture range of the catalogue's sliders in the engine's texture flag table
    // (value 1). Ranges are clamped to 0..kTextureSlotMax; a range whose min is above its max marks nothing.
    void MarkTextureRanges() const;

private:
    std::vector<SOperatorDefinition> m_Definitions;
    QStringList m_KernelKeys;
    QHash<QString, int> m_Index;        // key -> index in m_Definitions
    QHash<QString, int> m_FoldedIndex;  // lower-case key -> index of the first key folding to it
};

// Marks the slots min..max of one slider's texture range (see COperatorCatalogue::MarkTextureRanges).
void MarkTextureRange(const SParameterElement& slider);

// The process-wide catalogue. Until one is installed it is read, once, from the compiled-in resource.
std::shared_ptr<const COperatorCatalogue> CurrentOperatorCatalogue();
// Replaces the process-wide catalogue (tests install fixtures; null returns to the compiled-in one).
void InstallOperatorCatalogue(std::shared_ptr<const COperatorCatalogue> catalogue);
// Makes preset reading check kernel keys against the process-wide catalogue (the case-blind lookup that
// answers with the catalogue's spelling). Called once at start-up, before any preset is read.
void InstallOperatorCatalogueLookup();

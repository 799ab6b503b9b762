#pragma once

// Descriptors of the RAW controls and the fixed tables they come from.
//
// Every control of the RAW module has an item identifier (0..90; 91 is unused, 92 marks a spacer in a group
// list) and a descriptor: the value it edits, its range and default, its texts and look, and the smallest
// image it is offered for. The descriptors of all sliders, spin boxes and check boxes are built once from the
// tables in raw_value_descs.cpp, when the dialog makes its value container; captions, end labels and tooltips
// are translated at that moment, in the context of the container class that builds them.
//
// Descriptors are plain structs with one virtual operation (Activate, which marks the value as offered for
// the open image) and are copied by value; containers hold copies, and At() returns a reference so a copy is
// never cut down to its base.

#include "raw_module_data.h"

#include <QObject>
#include <QString>
#include <QVarLengthArray>

// Item identifiers that are not controls of a value.
constexpr int kRawItemColorPicker = 4;
constexpr int kRawItemGridControl = 64;
constexpr int kRawItemRotatePicker = 68;
constexpr int kRawItemSpacer = 92;

struct SRawModuleValueDescBase
{
    SRawModuleValueDescBase() = default;
    SRawModuleValueDescBase(int item, int minImageSide) : iItem(item), iMinImageSide(minImageSide) {}

    // Marks the described value as offered for the open image (adds it to its active content list once).
    virtual void Activate() = 0;

    // Whether the control is offered: always when iMinImageSide <= 0; otherwise only while an image is open
    // whose shorter full-size side has at least iMinImageSide pixels.
    bool OfferedFor(int shorterSide, bool imageOpen) const
    {
        return iMinImageSide <= 0 || (imageOpen && shorterSide >= iMinImageSide);
    }

    int iItem = -1;
    int iMinImageSide = -1;

protected:
    // Never destroyed through a base pointer: descriptors live by value in containers and controls.
    ~SRawModuleValueDescBase() = default;
    SRawModuleValueDescBase(const SRawModuleValueDescBase&) = default;
    SRawModuleValueDescBase& operator=(const SRawModuleValueDescBase&) = default;
};

// Colour picker, grid control and rotate picker: no value of their own.
struct SRawModuleCustomControlDesc : SRawModuleValueDescBase
{
    using SRawModuleValueDescBase::SRawModuleValueDescBase;
    void Activate() override {}
};

// A spacer entry of a group list (item 92).
struct SRawModuleSpacerDesc : SRawModuleValueDescBase
{
    using SRawModuleValueDescBase::SRawModuleValueDescBase;
    void Activate() override {}
};

// A descriptor of a control that edits one value of the enumeration E (float values or flags).
template <typename E>
struct SRawModuleValueDesc : SRawModuleValueDescBase
{
    SRawModuleValueDesc() = default;
    SRawModuleValueDesc(int item, int minImageSide, E value) : SRawModuleValueDescBase(item, minImageSide), eValue(value) {}

    // Adds eValue to "Active float-values" or "Active bool-values" unless it is listed. An empty descriptor
    // (eValue −1) adds nothing: the lists hold value indexes only.
    void Activate() override;

    E eValue = E(-1);
};

template <> void SRawModuleValueDesc<SRawModuleData::EValueFloat>::Activate();
template <> void SRawModuleValueDesc<SRawModuleData::EValueBool>::Activate();

struct SRawModuleValueFloatDesc : SRawModuleValueDesc<SRawModuleData::EValueFloat>
{
    SRawModuleValueFloatDesc() = default;
    SRawModuleValueFloatDesc(const SRawModuleValueDesc<SRawModuleData::EValueFloat>& base, int min, int max, int def)
        : SRawModuleValueDesc(base), iMin(min), iMax(max), iDefault(def)
    {
    }

    // The default as a factor of the range (0..1; 0 when the range is empty): the value a fresh record takes.
    float DefaultFactor() const;

    int iMin = 0;        // displayed number at factor 0
    int iMax = 0;        // displayed number at factor 1
    int iDefault = 0;    // displayed default
};

struct SRawModuleValueBoolDesc : SRawModuleValueDesc<SRawModuleData::EValueBool>
{
    SRawModuleValueBoolDesc() = default;
    SRawModuleValueBoolDesc(const SRawModuleValueDesc<SRawModuleData::EValueBool>& base, bool def)
        : SRawModuleValueDesc(base), bDefault(def)
    {
    }

    bool bDefault = false;
};

struct SRawModuleSliderDesc : SRawModuleValueFloatDesc
{
    SRawModuleSliderDesc() = default;
    SRawModuleSliderDesc(const SRawModuleValueDesc<SRawModuleData::EValueFloat>& base, int min, int max, int def,
                         const QString& caption, const QString& minLabel, const QString& maxLabel,
                         const QString& unit, const QString& gradient, const QString& toolTip)
        : SRawModuleValueFloatDesc(base, min, max, def), strGradient(gradient), strCaption(caption),
          strMinLabel(minLabel), strMaxLabel(maxLabel), strUnit(unit), strToolTip(toolTip)
    {
    }

    QString strGradient;    // colour stops of the groove gradient ("stop:0 #..., stop:1 #...")
    QString strCaption;
    QString strMinLabel;    // text at the minimum end
    QString strMaxLabel;    // text at the maximum end
    QString strUnit;        // shown with the number; may be empty; not translated
    QString strToolTip;     // translated, not yet wrapped in its rich-text frame
};

struct SRawModuleSpinBoxDesc : SRawModuleValueFloatDesc
{
    SRawModuleSpinBoxDesc() = default;
    SRawModuleSpinBoxDesc(const SRawModuleValueDesc<SRawModuleData::EValueFloat>& base, int min, int max, int def,
                          const QString& styleSheet, const QString& toolTip)
        : SRawModuleValueFloatDesc(base, min, max, def), strStyleSheet(styleSheet), strToolTip(toolTip)
    {
    }

    QString strStyleSheet;
    QString strToolTip;
};

struct SRawModuleCheckBoxDesc : SRawModuleValueBoolDesc
{
    SRawModuleCheckBoxDesc() = default;
    SRawModuleCheckBoxDesc(const SRawModuleValueDesc<SRawModuleData::EValueBool>& base, bool def, int extra,
                           const QString& caption, const QString& toolTip)
        : SRawModuleValueBoolDesc(base, def), iExtra(extra), strCaption(caption), strToolTip(toolTip)
    {
    }

    int iExtra = 0;    // equals the spacer placed before the box in its group; nothing reads it
    QString strCaption;
    QString strToolTip;
};

// Descriptors of one kind in the order they were added.
template <typename T>
class CRawModuleDescContainer : public QObject
{
public:
    CRawModuleDescContainer() : QObject(nullptr) {}

    void Add(const T& desc) { m_Items.append(desc); }
    int Count() const { return int(m_Items.size()); }
    // The i-th descriptor; the empty descriptor (item −1) for any position outside 0..Count()−1.
    const T& At(int i) const { return (i >= 0 && i < Count()) ? m_Items[i] : m_Default; }
    // The first descriptor in container order that carries the item; null when none does.
    const T* FindItem(int iItem) const
    {
        for (const T& desc : m_Items)
            if (desc.iItem == iItem) return &desc;
        return nullptr;
    }

private:
    T m_Default;
    QVarLengthArray<T, 256> m_Items;
};

// The 83 sliders, in panel order.
class CRawModuleSliderDescContainer : public CRawModuleDescContainer<SRawModuleSliderDesc>
{
    Q_OBJECT
public:
    CRawModuleSliderDescContainer();
};

// The three white-balance colour spin boxes shown inside the colour picker.
class CRawModuleSpinBoxDescContainer : public CRawModuleDescContainer<SRawModuleSpinBoxDesc>
{
    Q_OBJECT
public:
    CRawModuleSpinBoxDescContainer();
};

// The automatic-fit and panorama-mode check boxes.
class CRawModuleCheckBoxDescContainer : public CRawModuleDescContainer<SRawModuleCheckBoxDesc>
{
    Q_OBJECT
public:
    CRawModuleCheckBoxDescContainer();
};

// All descriptors of the module; the dialog makes one and keeps it as long as it lives.
class CRawModuleValueContainer : public QObject
{
    Q_OBJECT
public:
    explicit CRawModuleValueContainer(QObject* parent = nullptr) : QObject(parent) {}

    CRawModuleSliderDescContainer m_SliderDescs;
    CRawModuleSpinBoxDescContainer m_SpinBoxDescs;
    CRawModuleCheckBoxDescContainer m_CheckBoxDescs;
};

// The module's default values: every slider's and spin box's default factor, each flag from its check box.
SRawModuleData BuildDefaults(const CRawModuleValueContainer& container);

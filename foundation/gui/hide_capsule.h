#pragma once

// Hide capsules: stacked widgets that make a control disappear while keeping its place in the layout.
// Page 0 is a transparent placeholder the size of the first object; object i is page i + 1.

#include "gui/slider.h"
#include "helper/maths.h"
#include "log.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QVector>

namespace GUI {

template <class W>
class CHideCapsuleBase : public QStackedWidget
{
public:
    explicit CHideCapsuleBase(QWidget* parent) : QStackedWidget(parent)
    {
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_TranslucentBackground);
    }

    // The object's position (the index the other calls take); -1 for a null object. An object already
    // in the capsule keeps its position and is not added again.
    int AddObject(W* object)
    {
        if (!object)
            return -1;
        if (!m_Objects.contains(object)) {
            if (count() == 0) {
                setSizePolicy(object->sizePolicy());
                setMinimumSize(object->minimumSize());
                setMaximumSize(object->maximumSize());
                auto* placeholder = new QWidget(this);
                placeholder->setAttribute(Qt::WA_NoSystemBackground);
                placeholder->setAttribute(Qt::WA_TranslucentBackground);
                placeholder->setSizePolicy(object->sizePolicy());
                placeholder->setMinimumSize(object->minimumSize());
                placeholder->setMaximumSize(object->maximumSize());
                placeholder->setVisible(true);
                addWidget(placeholder);
            }
            m_Objects.append(object);
            object->setVisible(true);
            addWidget(object);
        }
        return int(m_Objects.indexOf(object));
    }

    // The object at that position; null (and a log line) for a position outside the objects.
    W* GetObject(int index) const { return ObjectFor(index, "GUI::CHideCapsuleBase::GetObject()"); }

    int ObjectCount() const { return int(m_Objects.size()); }

    // Enables object index and disables the others (only where the state differs), then shows object
    // index, or the placeholder for an index that is no object's.
    void SetCurrentPage(int index)
    {
        for (int i = 0; i < int(m_Objects.size()); ++i) {
            const bool enabled = i == index;
            if (IsCapsuleEnabled(i) != enabled)
                SetCapsuleEnabled(i, enabled);
        }
        const int page = Helper::IsValidIndex(index, int(m_Objects.size())) ? index + 1 : 0;
        if (page < count() && page != currentIndex())
            setCurrentIndex(page);
    }

    virtual void SetCapsuleEnabled(int index, bool enabled) = 0;
    virtual bool IsCapsuleEnabled(int index) const = 0;

protected:
    // The object at index, or null after a log line naming the caller for an index outside the objects.
    W* ObjectFor(int index, const char* caller) const
    {
        if (!Helper::IsValidIndex(index, int(m_Objects.size()))) {
            LogPrintf("%s -> Index out of range!\n", caller);
            return nullptr;
        }
        return m_Objects.at(index);
    }

    QVector<W*> m_Objects;
};

class CSliderHideCapsule : public CHideCapsuleBase<CSlider>
{
public:
    explicit CSliderHideCapsule(QWidget* parent);
    void SetCapsuleEnabled(int index, bool enabled) override;
    bool IsCapsuleEnabled(int index) const override;
};

class CPushButtonHideCapsule : public CHideCapsuleBase<QPushButton>
{
public:
    explicit CPushButtonHideCapsule(QWidget* parent);
    void SetCapsuleEnabled(int index, bool enabled) override;
    bool IsCapsuleEnabled(int index) const override;
};

}  // namespace GUI

#pragma once

// The base of the selective painter's control bars: it keeps the owner and, for a section frame, gives the
// bar its fixed width of 300, a fixed-width maximum-height size policy and a vertical box layout. Other bases
// (a scroll area) get only the owner; the deriving bar lays itself out.

#include "gui/section_frames.h"

#include <QSizePolicy>
#include <QVBoxLayout>
#include <QWidget>

#include <type_traits>

class ISePa_Host;

template <typename T>
class CSePa_ControlBase : public T
{
public:
    CSePa_ControlBase(ISePa_Host* owner, QWidget* parent) : T(parent), m_pOwner(owner)
    {
        if constexpr (std::is_same_v<T, GUI::CGlobalSectionFrame>) {
            this->setFixedWidth(300);
            this->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
            m_pLayout = new QVBoxLayout(this);
        }
    }

    ISePa_Host* Owner() const { return m_pOwner; }
    // The bar's vertical box; null for bases that lay themselves out.
    QVBoxLayout* BarLayout() const { return m_pLayout; }

private:
    ISePa_Host* m_pOwner = nullptr;
    QVBoxLayout* m_pLayout = nullptr;
};

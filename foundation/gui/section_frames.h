#pragma once

// A scroll area and two frames whose border colour follows the interface style. Style sheets address the
// frames by their object names "LocalFrame" and "GlobalFrame".

#include <QFrame>
#include <QScrollArea>

namespace GUI {

class CScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    CScrollArea(QWidget* parent, bool bordered);

protected:
    // Bordered: sets the border sheet at every show, so a changed interface style reaches it.
    void showEvent(QShowEvent* event) override;

private:
    bool m_bBordered = false;
};

class CLocalSectionFrame : public QFrame
{
    Q_OBJECT
public:
    explicit CLocalSectionFrame(QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
};

class CGlobalSectionFrame : public QFrame
{
    Q_OBJECT
public:
    explicit CGlobalSectionFrame(QWidget* parent);
};

}  // namespace GUI

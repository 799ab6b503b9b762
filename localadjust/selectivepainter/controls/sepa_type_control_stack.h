#pragma once

// The stack of type pages under the mask panel's rows: page 0 is empty and shown while the selected mask is
// off, page type + 1 holds the controls of the current mask type. Only the current page takes height, so the
// panel is as tall as what it shows.

#include <QStackedWidget>

class CSePa_TypeControlStack : public QStackedWidget
{
    Q_OBJECT

public:
    // A page that continues the vertical box gradient of its host behind it, so the empty page does not show
    // as a flat patch inside the group box.
    class CNestedTypeControl : public QWidget
    {
    public:
        explicit CNestedTypeControl(QWidget* parent);

        void SetHost(QWidget* host) { m_pHost = host; }
        QWidget* Host() const { return m_pHost; }
        // Gives this control the slice of the host's gradient between its top and bottom edge; nothing
        // without a host, a host of no height, or a main window that resolves the box colours.
        void MatchBackground();

    protected:
        void showEvent(QShowEvent* event) override;
        void resizeEvent(QResizeEvent* event) override;

    private:
        QWidget* m_pHost = nullptr;
    };

    explicit CSePa_TypeControlStack(QWidget* parent);

    // The mask type whose controls the stack holds: 0 standard, 1 composite, 2 texture, 3 depth; -1 none.
    int Type() const { return m_iType; }
    void SetType(int type) { m_iType = type; }
    CNestedTypeControl* EmptyPage() const { return m_pEmptyPage; }

    // Shows the current type's page when shown, else the empty page 0.
    void ShowTypePage(bool shown);

signals:
    void SigEnter();
    void SigLeave();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    static constexpr int kDepthType = 3;
    int m_iType = -1;
    CNestedTypeControl* m_pEmptyPage = nullptr;
};

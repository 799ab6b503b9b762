#pragma once

// The crop window's preview area: the rendered preview pixmap at (2u, 2u), and on it the crop selection with
// its frame, handles and helper lines and, in window mode, the subtitle as the saved image will show it.
// Every change goes out as SigUpdate: 3 after press, release, leave and double-click (the window refreshes
// its controls), 0 while dragging or moving by keys (only the preview).

#include "crop_data.h"
#include "crop_selection.h"
#include "gui/image_labels.h"
#include "helper/ranged_values.h"

#include <memory>

class CShortcutManager;
class QPainter;

class CCropLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    // unit: the window's handle unit; record: the window's crop record, read while painting and dragging
    // (it must outlive the label).
    CCropLabel(int unit, const SCropData* record, QWidget* parent);
    ~CCropLabel() override;

    // Window mode (saving a result) shows the subtitle preview; the series crop does not.
    void SetWindowMode(bool on) { m_bWindowMode = on; }

    // fit: where the rendered image lies in the preview, normalised to the preview size. Sets the label's
    // image rectangle and, while the selection has none, the selection's image rect and initial selection.
    void SetImageArea(const Helper::CRangedRect<float>& fit);
    void ClearImageRect() { m_ImageRect.Init(); }
    const Helper::CRangedRect<int>& ImageRect() const { return m_ImageRect; }
    bool IsCropUsed() const { return m_pSelection->IsCropUsed(); }
    CCropSelection* Selection() const { return m_pSelection.get(); }

    // The subtitle of record laid into rect on the painter's device: white text, and the grey box behind
    // it only when box is allowed and the record asks for it. Nothing for an empty rect or an unknown size.
    static void PaintSubtitle(QPainter* painter, const Helper::CRangedRect<int>& rect, const SCropData& record,
                              bool box);

    // Keyboard moves by 1, 5 (Shift) and 10 (Ctrl) pixels, bound on shortcutParent.
    void CreateShortcuts(QWidget* shortcutParent, CShortcutManager* manager);

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnMoveSelection(int id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool hasPixmap() const;

    int m_iUnit;
    const SCropData* m_pRecord;
    bool m_bWindowMode = true;
    std::unique_ptr<CCropSelection> m_pSelection;
    Helper::CRangedRect<int> m_ImageRect;
};

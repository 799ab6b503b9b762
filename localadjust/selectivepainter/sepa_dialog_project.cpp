// The selective painter as a project participant: its masks, composite images and paint records travel in
// the folder the project data writer makes, and come back, prepared for the chain, without the dialog being
// opened.

#include "sepa_dialog.h"

#include "sepa_project_data.h"
#include "sepa_painter.h"

#include "common/log.h"
#include "common/message_answer_hook.h"

void CSelectivePainter::SaveProject(QSettings* settings, const QString& dataFolder)
{
    (void)settings;   // everything lives in the painter's own folder
    const SSePa_ProjectReport report =
        CSePa_ProjectData::Save(dataFolder, {m_pMaskContainer, m_pImageContainer, m_pPaintParams});
    if (report.outcome != SSePa_ProjectReport::kFailed) return;
    // A project without its local adjustments must not be committed: the controller keeps the previous
    // one and tells the user.
    IProject::ReportSaveFailure();
    if (!report.message.isEmpty()) LogPrintf("%s\n", qPrintable(report.message));
}

void CSelectivePainter::LoadProject(QSettings* settings, const QString& dataFolder)
{
    (void)settings;
    Clear();
    const SSePa_ProjectReport report =
        CSePa_ProjectData::Load(dataFolder, {m_pMaskContainer, m_pImageContainer, m_pPaintParams});
    switch (report.outcome) {
    case SSePa_ProjectReport::kDone:
    case SSePa_ProjectReport::kDamaged:
        m_pPainter->PrepareData(false);
        break;
    case SSePa_ProjectReport::kRefused:
    case SSePa_ProjectReport::kFailed:
        Clear();
        break;
    case SSePa_ProjectReport::kNothing:
        break;
    }
    if (report.message.isEmpty()) return;
    MessageBoxRequest request;
    request.parent = parentWidget();
    request.icon = QMessageBox::Warning;
    request.title = tr("Warnung");
    request.text = report.message;
    request.buttons = QMessageBox::Ok;
    MessageAnswerHook::ask(request);
}

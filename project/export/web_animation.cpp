/*
 * Builds the before/after web animation from the main window's result image and display image,
 * which must have the same size. For each of the kFrameCount frames, exportWebAnimation composes
 * the two images at full size with a column wipe, scales the frame down to the FrameSize size and
 * writes it as a numbered JPEG into an ImageSequence folder. It then writes Web.html from
 * PageHtml, whose script cycles through the preloaded frames, and opens the page in the browser.
 * The pure helpers do the arithmetic and the text, while the export owns the buffers, the dialogs
 * and one progress step.
 */
#include "web_animation.h"

#include "crop_data.h"
#include "dialog_memory.h"
#include "export_clock.h"
#include "movie_export.h"
#include "mp_alloc.h"
#include "mp_state.h"
#include "mp_tasks.h"
#include "progress.h"
#include "resampling.h"
#include "result_writer.h"
#include "common/animation_export.h"
#include "common/desktop_services.h"
#include "common/log.h"
#include "common/main_window_services.h"
#include "common/message_answer_hook.h"
#include "common/options_window_services.h"
#include "common/program_version.h"
#include "common/statistics_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QUrl>

#include <cstring>

namespace {

// The progress step this export registers and advances: the frame loop fills it to 0.995 and the
// finished page takes it to 1.
constexpr int kWebStep = 14;

// Looks texts up in the main window's translation context, so the source texts passed in act as
// keys there.
QString Tr(const char* text) { return QCoreApplication::translate("HDRMainWindow", text); }

// Copies RGB48 pixels of 6 bytes each (three 16-bit samples). A count of zero or less copies
// nothing, which is what a split at column 0 or at the full width asks for on one side.
void CopyPixels(unsigned short* target, const unsigned short* source, int pixels)
{
    if (pixels > 0) std::memcpy(target, source, std::size_t(pixels) * 6);
}

// Shared by every band of one pass. Width and height come from the base context, and split is the
// first column taken from right.
struct ComposeContext : MP_WorkContext
{
    const unsigned short* left;
    const unsigned short* right;
    unsigned short* target;
    int split;
};

// Rows of one band: one copy for the part left of the split and one for the rest of every row.
void ComposeBand(TaskFuncParams band)
{
    // Example: width 100, split 40, row 2 starts at sample 600 (2*100*3); samples 600..719 come
    // from left and 720..899 from right.
    const auto* c = static_cast<const ComposeContext*>(band.context);
    for (int y = band.start; y < band.end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(c->width) * 3;
        const std::size_t cut = std::size_t(c->split) * 3;
        CopyPixels(c->target + row, c->left + row, c->split);
        CopyPixels(c->target + row + cut, c->right + row + cut, c->width - c->split);
    }
}

}  // namespace

// ---- Pure helpers ----

void CWebAnimation::FrameSize(int width, int height, int* frameWidth, int* frameHeight)
{
    // Computed in long long so that width times 1024 or height times 1280 cannot overflow int
    // before the division. Example: 3000 x 2000 gives 1280 x 853 (2000*1280/3000, truncated); 2000
    // x 3000 gives 682 x 1024; 1500 x 1500 takes the landscape branch and gives 1280 x 1280.
    long long w = width;
    long long h = height;
    if (height > width) {
        if (height > 1024) {
            w = (long long)width * 1024 / height;
            h = 1024;
        }
    } else if (width > 1280) {
        h = (long long)height * 1280 / width;
        w = 1280;
    }
    *frameWidth = int(w);
    *frameHeight = int(h);
}

int CWebAnimation::SplitColumn(int frame, int width)
{
    // The movie and the web page show the same wipe.
    return CMovieExport::SplitColumn(frame, width);
}

void CWebAnimation::ComposeFrame(const unsigned short* before, const unsigned short* after, unsigned short* target,
                                 int width, int height, int frame)
{
    // Left of the split: after while it wipes in (1..4), before while it wipes back (10..13); right of it the
    // other image. Frame 0 shows before alone, 5..9 after alone.
    const bool wipeIn = frame >= 1 && frame <= 4;
    // Frame 0 picks before for both sides, so it shows before whatever the split is. From frame 5
    // on, the left side is before and the right side after, so which one shows depends on the
    // split SplitColumn returns.
    const unsigned short* left = wipeIn ? after : before;
    const unsigned short* right = (frame == 0 || wipeIn) ? before : after;
    // The sides are chosen before this check but used only after it. A null buffer or an empty
    // size composes nothing and leaves target as it was.
    if (!before || !after || !target || width < 1 || height < 1) return;
    ComposeContext context{};
    context.width = width;
    context.height = height;
    context.left = left;
    context.right = right;
    context.target = target;
    context.split = SplitColumn(frame, width);
    TaskFuncParams block{};
    block.context = &context;
    // One pass over height rows. Each band writes only its own rows of target, so the bands never
    // touch the same samples.
    MP_MT_RunSimplePass(&ComposeBand, block, height);
}

QString CWebAnimation::FolderName(const QString& displayName)
{
    // One reading of the clock gives both the date and the time, so the two cannot fall on either
    // side of midnight. The colons are removed from the time, so 14:05:09 adds 140509 to the
    // folder name.
    const QDateTime now = ExportClock::now();
    const QDate d = now.date();
    return displayName + QStringLiteral("_html_") + QString::asprintf("%04d%02d%02d", d.year(), d.month(), d.day()) +
           QStringLiteral("_") + now.time().toString().remove(QLatin1Char(':'));
}

QString CWebAnimation::PageHtml(const PageTexts& t)
{
    // The whole title is escaped after the arguments are filled in, and it is reused unchanged as
    // the link text at the end of the page.
    const QString pageTitle =
        QStringLiteral("%1 %2 - %3").arg(t.displayName, t.editionName, t.versionText).toHtmlEscaped();
    // Title and author are joined with a dash when both are set, otherwise whichever one is set is
    // used. With both empty, heading stays empty and no heading line is written.
    QString heading;
    if (!t.title.isEmpty() && !t.author.isEmpty())
        heading = t.title.toHtmlEscaped() + QStringLiteral(" - ") + t.author.toHtmlEscaped();
    else if (!t.title.isEmpty())
        heading = t.title.toHtmlEscaped();
    else
        heading = t.author.toHtmlEscaped();

    // AnimationArr[0] holds the image id, the frame count, the current frame index and the pending
    // timer. Next advances the index and wraps after the last frame. ShowImage copies the src of
    // the hidden image FP<index> and sets onload to NextImage, so the next one-second timer starts
    // only once the frame has loaded. The load handler receives an event rather than a number, so
    // NextImage falls back to index 0. StartAnimation's first Next moves to frame 1, because
    // 0000.jpg is already in the page.
    QStringList lines;
    lines << "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
             "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"
          << "<html xmlns=\"http://www.w3.org/1999/xhtml\">"
          << "<head>"
          << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />"
          << "<title>" + pageTitle + "</title>"
          << "<script language=\"JavaScript\" type=\"text/javascript\">"
          << ";"
          << "var DelayMs = 1000;"
          << "var AnimationArr = new Array();"
          << QStringLiteral("AnimationArr[0] = new Array(\"Animation\", %1, 0, null);").arg(kFrameCount)
          << "function StartAnimation() {"
          << "  for (var i = 0; i < AnimationArr.length; i++) { Next(i); }"
          << "}"
          << "function ShowImage(idx) {"
          << "  var image = document.getElementById(\"Animation\");"
          << "  var frame = document.getElementById(\"FP\" + AnimationArr[0][2]);"
          << "  image.onload = NextImage;"
          << "  image.src = frame.src;"
          << "}"
          << "function Next(idx) {"
          << "  AnimationArr[idx][2]++;"
          << "  if (AnimationArr[idx][2] > AnimationArr[idx][1] - 1) { AnimationArr[idx][2] = 0; }"
          << "  ShowImage(idx);"
          << "}"
          << "function NextImage(idx) {"
          << "  if (isNaN(parseInt(idx))) { idx = 0; }"
          << "  AnimationArr[idx][3] = window.setTimeout(function() { Next(idx); }, DelayMs);"
          << "}"
          << "</script>"
          << "<style type=\"text/css\">"
          << "BR.clear { height: 2px; font-size: 2px; clear: both; }"
          << "#LoadAllImages { display: none; }"
          << "#ImageStart { float: left; margin: 0 0px; padding: 3px; border: 3px solid #808080; }"
          << "#resolution { float: left; margin: 0 0px; padding: 3px; border: 3px solid #808080; display: none; }"
          << "</style>"
          << "</head>"
          << "<body bgcolor=\"#272727\">"
          << "<font face=\"Arial, Verdana\">";
    if (!heading.isEmpty()) lines << "<font size=\"6\" color=\"#cfcfcf\">" + heading + "</font><br />";
    lines << "<div id=\"frame\">"
          << "<div id=\"content\">"
          << "<div id=\"images-container\">"
          << "<div id=\"ImageStart\"><img id=\"Animation\" src=\"ImageSequence/0000.jpg\" align=\"left\" "
             "valign=\"top\" alt=\"\" /></div>"
          << "<br class=\"clear\" />"
          << "<div id=\"resolution\"><img src=\"ImageSequence/0000.jpg\" alt=\"\" /></div>"
          << "<br class=\"clear\" />"
          << "</div>"
          << "</div>"
          << "</div>"
          << "<div id=\"LoadAllImages\">";
    // The hidden LoadAllImages block makes the browser fetch every frame up front. File names are
    // zero-padded to four digits (frame 7 is 0007.jpg) to match the files the export writes, while
    // the ids stay unpadded (FP7).
    for (int k = 0; k < kFrameCount; ++k)
        lines << QStringLiteral("<img src=\"ImageSequence/%1.jpg\" id=\"FP%2\" alt=\"\" />")
                     .arg(k, 4, 10, QLatin1Char('0'))
                     .arg(k);
    lines << "</div>"
          << "<font size=\"4\" color=\"#cfcfcf\">" + t.dateText.toHtmlEscaped() + ", " + t.timeText.toHtmlEscaped() +
                 "</font><br /><br />"
          << "<font size=\"5\" color=\"#cfcfcf\">" + t.createdWith.toHtmlEscaped() + " <a href=\"http://" +
                 t.homepage.toHtmlEscaped() + "\">" + pageTitle + "</a></font><br />"
          << "</font>"
          << "</body>"
          << "<script language=\"JavaScript\" type=\"text/javascript\">"
          << "window.onload = function() { StartAnimation(); };"
          << "</script>"
          << "</html>";
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// ---- The export ----

void CWebAnimation::exportWebAnimation(const SAnimationExport& request)
{
    MainWindowServices* window = MainWindowServices::instance();
    // Without the main window nothing is read and nothing is allocated.
    if (!window) return;
    MP_ClearBuffer();
    int width = 0;
    int height = 0;
    int beforeWidth = 0;
    int beforeHeight = 0;
    const unsigned short* after = window->getDisplayImage(&width, &height);
    const unsigned short* before = window->getResultImage(&beforeWidth, &beforeHeight);
    // Both images must exist and share one size, because each composed row takes pixels from both
    // at the same offsets.
    if (!after || !before || width < 1 || height < 1 || beforeWidth != width || beforeHeight != height) return;

    int frameWidth = 0;
    int frameHeight = 0;
    FrameSize(width, height, &frameWidth, &frameHeight);
    // Two RGB48 buffers: work holds one composed frame at full size and frame holds its scaled
    // copy. Every exit below goes through release, which frees both.
    auto* work = static_cast<unsigned short*>(MP_Malloc(std::size_t(width) * std::size_t(height) * 6));
    auto* frame = static_cast<unsigned short*>(MP_Malloc(std::size_t(frameWidth) * std::size_t(frameHeight) * 6));
    const auto release = [&] {
        MP_Free(work);
        MP_Free(frame);
    };
    if (!work || !frame) {
        release();
        return;
    }

    const OptionsWindowServices* options = OptionsWindowServices::instance();
    QString startFolder = GetLastDialogPath(QStringLiteral("lastDialogPath"));
    const QString resultsFolder = options ? options->GetFolderSetting3() : QString();
    // The results folder from the options, when set, replaces the last used dialog path as the
    // start folder.
    if (!resultsFolder.isEmpty()) startFolder = resultsFolder;
    FileDialogRequest dialog;
    dialog.kind = FileDialogRequest::ExistingDirectory;
    dialog.parent = window->dialogParent();
    dialog.caption = Tr("Speicherpfad auswählen");
    dialog.startPath = startFolder;
    const QStringList chosen = MessageAnswerHook::askFiles(dialog);
    // An empty list means the folder dialog was cancelled.
    if (chosen.isEmpty()) {
        release();
        return;
    }

    SCropResult crop;
    const bool cropShown = window->showCropWindow(0, &crop);
    // Cancelling the crop window cancels the export. The crop data reaches the writer only when a
    // crop or a text was actually set.
    if (cropShown && crop.bCancelled) {
        release();
        return;
    }
    const bool cropUsed = cropShown && (crop.cropData.bCropUsed || !crop.cropData.strText.isEmpty());

    // The counter is raised once a folder is chosen and the crop is confirmed, before any file is
    // written.
    if (StatisticsServices* statistics = StatisticsServices::instance()) statistics->Add("m_iWebAnimCreated", 1);

    {
        // The progress window lives for this block only, so it closes before the buffers are
        // released.
        HDRProgressThread progress(1, 0);
        HDRProgressThread::RegisterStep(kWebStep, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Web-Animation"));

        const QString displayName = QCoreApplication::translate("Program", "VERSION_NAME ZALMO");
        const QString folder = chosen.first() + "/" + FolderName(displayName);
        const QString sequence = folder + "/ImageSequence";
        // mkpath creates the new export folder and its ImageSequence folder in one call.
        QDir().mkpath(sequence);

        // A frame that cannot be scaled ends the sequence, and no page shows an incomplete one.
        bool framesComplete = true;
        for (int k = 0; k < kFrameCount; ++k) {
            ComposeFrame(before, after, work, width, height, k);
            framesComplete = MP_MT_ScaleRGB48(float(frameWidth), float(frameHeight), float(frameWidth), float(width),
                                              float(height), 0.0f, 0.0f, float(width), float(height), work,
                                              frame) == MP_SUCCESS;
            if (!framesComplete) {
                LogPrintf("Web animation: frame %d could not be scaled\n", k);
                break;
            }
            // The frame number becomes a four-digit name (frame 3 is 0003.jpg), matching the names
            // the page refers to.
            CResultWriter::writeResultImage(sequence + QString::asprintf("/%04d.jpg", k), frame, request.iJpgQuality,
                                            false, nullptr, frameWidth, frameHeight, QString(),
                                            cropUsed ? &crop.cropData : nullptr);
            // Example: after frame 13 the step stands at 14/14 * 0.995 = 0.995, and only the
            // finished page brings it to 1.
            HDRProgressThread::SetStepProgress(kWebStep, float(k + 1) / float(kFrameCount) * 0.995f);
        }

        const QDateTime now = ExportClock::now();
        PageTexts texts;
        texts.displayName = displayName;
        texts.editionName = QCoreApplication::translate("Program", "ZALMO VERSION_PRO");
        texts.versionText = ProgramVersionText();
        texts.title = request.sTitle;
        texts.author = request.sAuthor;
        texts.dateText = now.date().toString();
        texts.timeText = now.time().toString();
        texts.createdWith = Tr("Erstellt mit");
        texts.homepage = window->GetCaptionText();
        const QString pagePath = folder + "/Web.html";
        QFile page(pagePath);
        bool pageWritten = false;
        // The page is written only for a complete sequence, and it counts as written only when
        // every byte went out. Only a written page is opened in the browser.
        if (framesComplete && page.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
            const QByteArray bytes = PageHtml(texts).toUtf8();
            pageWritten = page.write(bytes) == bytes.size();
            page.close();
        }
        HDRProgressThread::SetStepProgress(kWebStep, 1.0f);
        if (pageWritten) DesktopServices::openUrl(QUrl::fromLocalFile(pagePath));
    }
    release();
}

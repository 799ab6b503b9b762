/*
 * Builds the rich text of the add-on information box from the add-on table's entries and the
 * package names imported or removed in this run. Each entry that is active or has an objection
 * becomes one coloured paragraph. If anything was imported or removed, a yellow restart notice
 * follows, then one line per package. The fixed German texts are marked here and translated
 * through the caller's tr under the main window's context.
 */
#include "addon_table.h"

#include <QCoreApplication>

namespace {
// The box's texts belong to the main window, whose translation shows them.
const char* const kAddon = QT_TRANSLATE_NOOP("HDRMainWindow", "Addon");
const char* const kActive = QT_TRANSLATE_NOOP("HDRMainWindow", "aktiv");
const char* const kInactive = QT_TRANSLATE_NOOP("HDRMainWindow", "deaktiviert");
const char* const kRequires = QT_TRANSLATE_NOOP("HDRMainWindow", "erfordert");
const char* const kChanged = QT_TRANSLATE_NOOP("HDRMainWindow", "veränderte Dateien wurden festgestellt.");
const char* const kRestart = QT_TRANSLATE_NOOP("HDRMainWindow", "NEUSTART erforderlich");
const char* const kActivation = QT_TRANSLATE_NOOP("HDRMainWindow", "Aktivierung");
const char* const kDeactivation = QT_TRANSLATE_NOOP("HDRMainWindow", "Deaktivierung");
const char* const kNone = QT_TRANSLATE_NOOP("HDRMainWindow", "Es konnten keine importierten Addons gefunden werden.");

// Each paragraph opens with one of these colours and ends with kEnd, which closes the font and
// leaves a blank line.
const QString kGreen = QStringLiteral("<font color=\"#5fbf5f\">");
const QString kRed = QStringLiteral("<font color=\"#bf5f5f\">");
const QString kYellow = QStringLiteral("<font color=\"#bfbf5f\">");
const QString kEnd = QStringLiteral("</font><br/><br/>");
}  // namespace

QString AddonInformationText(const std::array<SAddonInfo, CAddonTable::kSize>& entries, const QStringList& imported,
                             const QStringList& removed, const QString& programName, const QString& versionText,
                             AddonTranslate tr)
{
    QString text;
    for (const SAddonInfo& info : entries) {
        // Skips empty slots and add-ons that were accepted for this program but whose file list
        // was missing or gave no Amount: check leaves these inactive with status Fine.
        if (!info.active && info.status == AddonStatus::Fine)
            continue;
        // Green only for an active add-on with no objection; every entry reaching here with
        // another status is red.
        text += info.active && info.status == AddonStatus::Fine ? kGreen : kRed;
        text += tr(kAddon) + QStringLiteral(" -> ") + info.name.toHtmlEscaped() + QStringLiteral(" - ");
        // Status Fine here means the entry is active, since inactive Fine entries were skipped
        // above.
        if (info.status == AddonStatus::Fine)
            text += QLatin1Char(' ') + tr(kActive);
        else if (info.status == AddonStatus::WrongProgram)
            text += QLatin1Char(' ') + tr(kInactive) + QStringLiteral(" - ") + tr(kRequires) + QLatin1Char(' ') +
                    programName.toHtmlEscaped() + QLatin1Char(' ') + versionText.toHtmlEscaped();
        else
            text += QLatin1Char(' ') + tr(kInactive) + QStringLiteral(" - ") + tr(kChanged);
        text += kEnd;
    }
    // The restart notice appears only when this run imported or removed a package, because the
    // table itself changes only at the next start.
    if (!imported.isEmpty() || !removed.isEmpty()) {
        text += QStringLiteral("<br/>") + kYellow + tr(kRestart) + kEnd;
        for (const QString& name : imported)
            text += kGreen + name.toHtmlEscaped() + QStringLiteral(" - ") + tr(kActivation) + kEnd;
        for (const QString& name : removed)
            text += kRed + name.toHtmlEscaped() + QStringLiteral(" - ") + tr(kDeactivation) + kEnd;
    }
    // With nothing to show, the box holds only the translated "none found" sentence.
    return text.isEmpty() ? tr(kNone) : text;
}

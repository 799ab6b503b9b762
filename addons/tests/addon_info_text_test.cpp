/*
 * Tests AddonInformationText, which turns the add-on table and this run's import and removal lists
 * into HTML lines with colored font tags. Table entries come out in table order: active ones in
 * green, inactive ones with status 1 or 2 in red with the reason, and inactive ones with status 0
 * not at all. A restart block with the imported and removed names follows when those lists hold
 * anything. When nothing would be listed, the text is only the no-add-ons message. Fixed phrases
 * pass through the given translate function, and names are HTML-escaped.
 */
#include "addon_table.h"

#include <gtest/gtest.h>

namespace {

// Untranslated returns the source unchanged; Marked puts brackets around it, so the output shows
// which words went through the translation.
QString Untranslated(const char* source) { return QString::fromUtf8(source); }
QString Marked(const char* source) { return QStringLiteral("[") + QString::fromUtf8(source) + QStringLiteral("]"); }

SAddonInfo Entry(const char* name, bool active, qint32 status)
{
    SAddonInfo info;
    info.name = QString::fromUtf8(name);
    info.active = active;
    info.status = status;
    return info;
}

// Program name and version are fixed, so a status-1 line ends in "Prog Pro V6.63.03376".
QString Text(const std::array<SAddonInfo, CAddonTable::kSize>& entries, const QStringList& imported = {},
             const QStringList& removed = {}, AddonTranslate tr = Untranslated)
{
    return AddonInformationText(entries, imported, removed, QStringLiteral("Prog Pro"), QStringLiteral("V6.63.03376"), tr);
}

}  // namespace

TEST(AddonInformationText, ListsEntriesByStatusInTableOrder)
{
    std::array<SAddonInfo, CAddonTable::kSize> entries;
    entries[0] = Entry("A", true, 0);
    // Two spaces come before the state word, after " - ".
    EXPECT_EQ(Text(entries), QString::fromUtf8("<font color=\"#5fbf5f\">Addon -> A -  aktiv</font><br/><br/>"));

    entries[1] = Entry("Quiet", false, 0);   // inactive without objection: not listed
    entries[2] = Entry("Old", false, 1);
    entries[5] = Entry("Edited", false, 2);
    // Status 1 names the required program; status 2 reports changed files.
    EXPECT_EQ(Text(entries),
              QString::fromUtf8("<font color=\"#5fbf5f\">Addon -> A -  aktiv</font><br/><br/>"
                                "<font color=\"#bf5f5f\">Addon -> Old -  deaktiviert - erfordert Prog Pro V6.63.03376"
                                "</font><br/><br/>"
                                "<font color=\"#bf5f5f\">Addon -> Edited -  deaktiviert - veränderte Dateien wurden "
                                "festgestellt.</font><br/><br/>"));
}

TEST(AddonInformationText, RunListsAddTheRestartBlock)
{
    std::array<SAddonInfo, CAddonTable::kSize> entries;
    entries[3] = Entry("A", true, 0);
    // Imports come before removals, each in list order; imports in green, removals in red.
    EXPECT_EQ(Text(entries, {QStringLiteral("new1"), QStringLiteral("new2")}, {QStringLiteral("gone")}),
              QStringLiteral("<font color=\"#5fbf5f\">Addon -> A -  aktiv</font><br/><br/>"
                             "<br/><font color=\"#bfbf5f\">NEUSTART erforderlich</font><br/><br/>"
                             "<font color=\"#5fbf5f\">new1 - Aktivierung</font><br/><br/>"
                             "<font color=\"#5fbf5f\">new2 - Aktivierung</font><br/><br/>"
                             "<font color=\"#bf5f5f\">gone - Deaktivierung</font><br/><br/>"));
    // Only a removal, with an empty table.
    EXPECT_EQ(Text({}, {}, {QStringLiteral("gone")}),
              QStringLiteral("<br/><font color=\"#bfbf5f\">NEUSTART erforderlich</font><br/><br/>"
                             "<font color=\"#bf5f5f\">gone - Deaktivierung</font><br/><br/>"));
}

TEST(AddonInformationText, NothingToShowSaysSo)
{
    std::array<SAddonInfo, CAddonTable::kSize> entries;
    entries[0] = Entry("Quiet", false, 0);
    EXPECT_EQ(Text(entries), QStringLiteral("Es konnten keine importierten Addons gefunden werden."));
    // The fallback message goes through the translation as well.
    EXPECT_EQ(Text(entries, {}, {}, Marked), QStringLiteral("[Es konnten keine importierten Addons gefunden werden.]"));
}

TEST(AddonInformationText, EveryWordGoesThroughTheTranslation)
{
    std::array<SAddonInfo, CAddonTable::kSize> entries;
    entries[0] = Entry("A", true, 0);
    entries[1] = Entry("B", false, 1);
    entries[2] = Entry("C", false, 2);
    // The names, the program name and the version stay outside the brackets; only fixed phrases
    // are translated.
    EXPECT_EQ(Text(entries, {QStringLiteral("n")}, {QStringLiteral("r")}, Marked),
              QString::fromUtf8("<font color=\"#5fbf5f\">[Addon] -> A -  [aktiv]</font><br/><br/>"
                                "<font color=\"#bf5f5f\">[Addon] -> B -  [deaktiviert] - [erfordert] Prog Pro "
                                "V6.63.03376</font><br/><br/>"
                                "<font color=\"#bf5f5f\">[Addon] -> C -  [deaktiviert] - [veränderte Dateien wurden "
                                "festgestellt.]</font><br/><br/>"
                                "<br/><font color=\"#bfbf5f\">[NEUSTART erforderlich]</font><br/><br/>"
                                "<font color=\"#5fbf5f\">n - [Aktivierung]</font><br/><br/>"
                                "<font color=\"#bf5f5f\">r - [Deaktivierung]</font><br/><br/>"));
}

TEST(AddonInformationText, NamesFromPackagesAreShownAsText)
{
    std::array<SAddonInfo, CAddonTable::kSize> entries;
    entries[0] = Entry("<b>Bold</b> & <img src=x>", true, 0);
    // <, > and & in names from packages and from the run lists become entities, so they are shown
    // as text instead of acting as markup.
    EXPECT_EQ(Text(entries, {QStringLiteral("<i>pkg</i>")}),
              QStringLiteral("<font color=\"#5fbf5f\">Addon -> &lt;b&gt;Bold&lt;/b&gt; &amp; &lt;img src=x&gt; -  aktiv"
                             "</font><br/><br/>"
                             "<br/><font color=\"#bfbf5f\">NEUSTART erforderlich</font><br/><br/>"
                             "<font color=\"#5fbf5f\">&lt;i&gt;pkg&lt;/i&gt; - Aktivierung</font><br/><br/>"));
}

/*
 * Keeps the RAW development profiles read from the user and camera folders and shows them in a
 * combo box: user profiles first, then camera profiles after a separator, each group sorted by
 * lower-case name. LoadProfiles fills m_Profiles and calls RebuildList, which derives the combo
 * items, m_iAutomaticIndex and the next free user file name from m_Profiles, so every change to
 * m_Profiles is followed by a rebuild. Items carry an SDesc of key and type, and FindProfile and
 * FindItem translate between list items and m_Profiles entries. Selecting an item copies that
 * profile into m_CurrentProfile and emits SigProfileDataSet; every rename, add, delete or save
 * writes the profile file before the list changes.
 */
#include "raw_module_profile_controls.h"

#include "raw_module.h"
#include "raw_module_controls.h"

#include "common/log.h"
#include "foundation/dialogs/hdr_input_dialog.h"
#include "foundation/dialogs/user_queries.h"
#include "foundation/gui/combo_box.h"
#include "foundation/gui/push_buttons.h"
#include "model/exposure_series.h"

#include <QAction>
#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Limits the free-name search in RebuildList to UserProfile0.prf through UserProfile249.prf; once
// all 250 exist, m_strFreeUserProfileName stays empty and OnAddUserProfile refuses.
constexpr int kMaxUserProfiles = 250;
// Gives the name prompt's buttons a minimum size.
const QString kInputStyleSheet = QStringLiteral("QPushButton{min-width:50px; min-height: 20px}");

// The default menu runner; returns the chosen action, or null when the menu is dismissed.
QAction* RunMenu(QMenu& menu, const QPoint& topLeft) { return menu.exec(topLeft); }

// A function-local static, initialised on first use, so that SetMenuExec can replace the runner
// and every later context menu uses the replacement.
CRawModuleProfileControls::MenuExec& MenuExecHook()
{
    static CRawModuleProfileControls::MenuExec hook = RunMenu;
    return hook;
}

// Wraps tooltip text as a heading-sized rich-text paragraph followed by an empty paragraph.
QString ToolTip(const QString& text) { return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>"); }

// One name of a list group with the key its item carries.
struct SListName
{
    QString strName;
    QString strKey;
};

// The sort is stable, so names that differ only in case, such as "abc" and "ABC", keep the order
// m_Profiles holds them in.
void SortByLowerCaseName(QVector<SListName>& names)
{
    std::stable_sort(names.begin(), names.end(),
                     [](const SListName& a, const SListName& b) { return a.strName.toLower() < b.strName.toLower(); });
}

}  // namespace

// An empty function object restores RunMenu, so the hook is never empty when OnProfileContextMenu
// calls it.
void CRawModuleProfileControls::SetMenuExec(MenuExec exec) { MenuExecHook() = exec ? std::move(exec) : RunMenu; }

QString CRawModuleProfileControls::CameraIdentification()
{
    const CExposureSeries* series = CExposureSeries::GetCurrent();
    return series ? series->GetSeriesName(true) : QStringLiteral("Unknown");
}

CRawModuleProfileControls::CRawModuleProfileControls(QWidget* parent) : GUI::CGlobalSectionFrame(parent)
{
    // Runs before RebuildList below stores SDesc values as item data.
    CRawModuleProfile::RegisterMetaType();
    m_Profiles.reserve(256);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);

    auto* outer = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    outer->addLayout(row);

    // Each tool button is a fixed 26×26 square with a theme icon and a rich-text tooltip.
    const auto makeButton = [this](const char* name, const char* icon, const QString& tip) {
        auto* button = new GUI::CPushButton(this, false);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(26, 26);
        button->setIcon(QIcon::fromTheme(QLatin1String(icon)));
        button->setToolTip(ToolTip(tip));
        return button;
    };
    m_pAddButton = makeButton("raw_profile_add", "RawProfileNew", tr("tooltip Raw Adjust Window Add User Profile"));
    m_pResetButton =
        makeButton("raw_profile_reset_defaults", "RAWunbearbeitet", tr("tooltip Raw Adjust Window Reset To Defaults"));
    m_pResetToProfileButton =
        makeButton("raw_profile_reset_profile", "RAWreset", tr("tooltip Raw Adjust Window Reset To Profile"));
    m_pSaveButton = makeButton("raw_profile_save", "RAWsave", tr("tooltip Raw Adjust Window Save Profile"));
    m_pAutoProfileButton =
        makeButton("raw_profile_auto", "AutoProfile", tr("tooltip Raw Adjust Window Set Auto Profile"));

    m_pLabel = new QLabel(this);
    m_pProfileList = new GUI::CComboBox(this, true);
    m_pProfileList->setObjectName(QStringLiteral("raw_profile_list"));
    m_pProfileList->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    m_pProfileList->setSizePolicy(QSizePolicy::Expanding, m_pProfileList->sizePolicy().verticalPolicy());
    m_pProfileList->setMaxVisibleItems(30);
    m_pProfileList->setToolTip(ToolTip(tr("tooltip Raw Adjust Window List Of Profiles")));

    row->addItem(new QSpacerItem(10, 36, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    row->addWidget(m_pAddButton);
    row->addSpacing(52);
    row->addWidget(m_pLabel);
    row->addSpacing(13);
    row->addWidget(m_pResetButton);
    row->addWidget(m_pResetToProfileButton);
    row->addWidget(m_pProfileList);
    row->addWidget(m_pSaveButton);
    row->addSpacing(52);
    row->addWidget(m_pAutoProfileButton);
    row->addItem(new QSpacerItem(10, 36, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));

    connect(m_pAddButton, &QPushButton::clicked, this, &CRawModuleProfileControls::OnAddUserProfile);
    // Reset to defaults goes straight to the dialog; without a dialog instance this button stays
    // unconnected.
    if (CRawModule* dialog = CRawModule::Instance())
        connect(m_pResetButton, &QPushButton::clicked, dialog, &CRawModule::OnResetToDefaults);
    connect(m_pResetToProfileButton, &QPushButton::clicked, this, &CRawModuleProfileControls::OnResetToProfile);
    connect(m_pSaveButton, &QPushButton::clicked, this, &CRawModuleProfileControls::OnSaveProfile);
    connect(m_pAutoProfileButton, &QPushButton::clicked, this, &CRawModuleProfileControls::OnSetAutoProfile);
    // RebuildList blocks this signal while it refills the list, so only a later setCurrentIndex or
    // a user choice reaches OnProfileSelected.
    connect(m_pProfileList, &QComboBox::currentIndexChanged, this, &CRawModuleProfileControls::OnProfileSelected);
    connect(m_pProfileList, &GUI::CComboBox::SigContextMenu, this, &CRawModuleProfileControls::OnProfileContextMenu);

    // m_Profiles is still empty here, so the list is empty and the label reads "Profile (0):"
    // until LoadProfiles runs.
    RebuildList();
}

const SRawModuleData& CRawModuleProfileControls::DefaultValues() const
{
    // A static record, so the returned reference stays valid when neither a dialog nor its
    // controls panel exists.
    static const SRawModuleData cleared;
    const CRawModule* dialog = CRawModule::Instance();
    return dialog && dialog->Controls() ? dialog->Controls()->m_DefaultData : cleared;
}

const SRawModuleData& CRawModuleProfileControls::DialogValues() const
{
    CRawModule* dialog = CRawModule::Instance();
    return dialog ? dialog->CurrentValues() : DefaultValues();
}

// ---- Loading and listing ----

void CRawModuleProfileControls::LoadProfiles()
{
    LogPrintf("CRawModuleProfileControls::LoadProfiles()\n");
    // Both the current profile and the list are emptied before the folders are read again, so a
    // reload never keeps stale entries.
    m_CurrentProfile.SetBaseName(QString());
    m_CurrentProfile.m_Data.Clear();
    m_Profiles.clear();

    const SRawModuleData& defaults = DefaultValues();
    // The user folder is read first, so user profiles come before camera profiles in m_Profiles.
    const struct
    {
        QString folder;
        int type;
    } folders[] = {{CRawModuleProfile::UserFolder(), CRawModuleProfile::kUserType},
                   {CRawModuleProfile::CameraFolder(), CRawModuleProfile::kCameraType}};
    for (const auto& f : folders) {
        // Case-sensitive, as the file system itself compares names here.
        const QStringList files = QDir(f.folder).entryList({QStringLiteral("*.prf")},
                                                            QDir::Files | QDir::CaseSensitive, QDir::Unsorted);
        for (const QString& file : files) {
            CRawModuleProfile profile;
            {
                QSettings settings(f.folder + QLatin1Char('/') + file, QSettings::IniFormat);
                profile.m_Data.Restore(&settings, defaults);
            }
            // The check uses the hash of the file's own name and the type of the folder it was
            // found in, so whether a file is kept depends on its name and location as well as its
            // contents.
            if (!profile.m_Data.IsValid(CalcHash(file), f.type)) {
                LogPrintf("Profile isn't valid: %s\n", file.toUtf8().constData());
                continue;
            }
            profile.SetBaseName(file);
            m_Profiles.append(profile);
        }
    }

    const QString identification = CameraIdentification();
    // Looks for a camera profile keyed by the current camera identification; without a series that
    // identification is "Unknown".
    if (FindProfile({CRawModuleProfile::MakeKey(identification), CRawModuleProfile::kCameraType}) < 0) {
        // The missing camera profile is built from the defaults, named after the camera and given
        // the hash of its file name, the same hash LoadProfiles checks each file against.
        CRawModuleProfile automatic;
        automatic.SetBaseName(identification);
        automatic.m_Data = defaults;
        automatic.m_Data.strName = identification;
        automatic.m_Data.strHash = CalcHash(automatic.BaseName() + QStringLiteral(".prf"));
        automatic.m_Data.iType = CRawModuleProfile::kCameraType;
        // Listed even when the write failed: the user can still work with it, and saving it again reports.
        automatic.Save();
        m_Profiles.append(automatic);
    }
    RebuildList();
}

int CRawModuleProfileControls::FindProfile(const CRawModuleProfile::SDesc& desc) const
{
    for (int i = 0; i < m_Profiles.size(); ++i)
        if (m_Profiles[i].GetDesc() == desc) return i;
    return -1;
}

// The separator row also counts as a valid index; callers that need a profile check the item data
// as well.
bool CRawModuleProfileControls::IsValidItem(int iCBIdx) const { return iCBIdx >= 0 && iCBIdx < m_pProfileList->count(); }

CRawModuleProfile::SDesc CRawModuleProfileControls::ItemDesc(int iCBIdx) const
{
    // Item data that holds no SDesc, as on the separator, yields a default-constructed SDesc.
    return m_pProfileList->itemData(iCBIdx).value<CRawModuleProfile::SDesc>();
}

int CRawModuleProfileControls::FindItem(const CRawModuleProfile::SDesc& desc) const
{
    for (int i = 0; i < m_pProfileList->count(); ++i) {
        const QVariant data = m_pProfileList->itemData(i);
        // The canConvert test skips the separator, whose data is empty.
        if (data.canConvert<CRawModuleProfile::SDesc>() && data.value<CRawModuleProfile::SDesc>() == desc) return i;
    }
    return -1;
}

void CRawModuleProfileControls::RebuildList()
{
    // Both derived values are reset first, so they stay empty or -1 when the searches below find
    // nothing.
    m_iAutomaticIndex = -1;
    m_strFreeUserProfileName.clear();

    QVector<SListName> userNames, cameraNames;
    QSet<QString> userFiles;
    for (const CRawModuleProfile& p : m_Profiles) {
        // The key is made from the base name and not from the display name, so renaming a profile
        // leaves its items' SDesc unchanged.
        const SListName name{p.m_Data.strName, CRawModuleProfile::MakeKey(p.BaseName())};
        if (p.m_Data.iType == CRawModuleProfile::kUserType) {
            userNames.append(name);
            // Only user profiles block names in the free-name search; a camera profile file with a
            // name like UserProfile3.prf does not.
            userFiles.insert(p.BaseName() + QStringLiteral(".prf"));
        } else {
            cameraNames.append(name);
        }
    }
    SortByLowerCaseName(userNames);
    SortByLowerCaseName(cameraNames);

    // Takes the lowest unused number: with UserProfile0.prf and UserProfile2.prf present, k = 1
    // gives UserProfile1.prf.
    for (int k = 0; k < kMaxUserProfiles; ++k) {
        const QString candidate = QStringLiteral("UserProfile%1.prf").arg(k);
        if (!userFiles.contains(candidate)) {
            m_strFreeUserProfileName = candidate;
            break;
        }
    }

    // With currentIndexChanged blocked, clearing and refilling the list does not reach
    // OnProfileSelected, so m_CurrentProfile keeps its value.
    const QSignalBlocker blocker(m_pProfileList);
    m_pProfileList->clear();
    const auto addGroup = [this](const QVector<SListName>& names, int type) {
        for (const SListName& name : names) {
            const CRawModuleProfile::SDesc desc{name.strKey, type};
            // Each name is looked up again by key and type; two entries with the same key and type
            // both map to the first of them.
            if (FindProfile(desc) >= 0) m_pProfileList->addItem(name.strName, QVariant::fromValue(desc));
        }
    };
    addGroup(userNames, CRawModuleProfile::kUserType);
    // The separator is inserted only when both groups have entries; its item data is invalid,
    // which the selection and menu code test for.
    if (!userNames.isEmpty() && !cameraNames.isEmpty()) m_pProfileList->insertSeparator(m_pProfileList->count());
    addGroup(cameraNames, CRawModuleProfile::kCameraType);
    // Callers that need a selection set it afterwards, and that emits currentIndexChanged because
    // the index starts from -1.
    m_pProfileList->setCurrentIndex(-1);

    // This is an item index, so it is recomputed on every rebuild and is -1 when the camera's
    // profile has no item.
    m_iAutomaticIndex =
        FindItem({CRawModuleProfile::MakeKey(CameraIdentification()), CRawModuleProfile::kCameraType});
    // Counts every entry in m_Profiles: for example, 3 user and 2 camera profiles give "Profile
    // (5):".
    m_pLabel->setText(tr("Profile (%1):").arg(m_Profiles.size()));
}

// ---- Selecting, resetting and saving ----

void CRawModuleProfileControls::OnProfileSelected(int iCBIdx)
{
    LogPrintf("GCRawModuleProfileControls::OnProfileSelected() -> Index: %d\n", iCBIdx);
    // Starts from the defaults with an empty base name, so selecting the separator or index -1
    // leaves no current profile and nothing to save.
    m_CurrentProfile.SetBaseName(QString());
    m_CurrentProfile.m_Data.Clear();
    m_CurrentProfile.m_Data = DefaultValues();
    // The separator carries no profile: like an invalid index it leaves the defaults.
    if (IsValidItem(iCBIdx) && m_pProfileList->itemData(iCBIdx).isValid()) {
        const int entry = FindProfile(ItemDesc(iCBIdx));
        // The whole profile is copied, base name included, so later saves write to that profile's
        // file.
        if (entry >= 0) m_CurrentProfile = m_Profiles[entry];
    }
    // Emitted in the fallback case as well, so the dialog gets a record for every selection.
    emit SigProfileDataSet(true, true);
}

void CRawModuleProfileControls::OnSetAutoProfile()
{
    // setCurrentIndex emits only when the index actually changes, so pressing the button while the
    // camera profile is current does nothing.
    if (IsValidItem(m_iAutomaticIndex)) m_pProfileList->setCurrentIndex(m_iAutomaticIndex);
}

void CRawModuleProfileControls::OnResetToProfile()
{
    if (!GUI::SecurityQuery(this, tr("Einstellungen zurücksetzen"),
                            tr("Sollen die Einstellungen auf die gespeicherten Werte zurückgesetzt werden?"), tr("Ja"),
                            tr("Nein"), true, true))
        return;
    // m_CurrentProfile has not changed since it was last stored, so this emits the same signal a
    // selection emits, with the stored values.
    emit SigProfileDataSet(true, true);
}

void CRawModuleProfileControls::OnSaveProfile()
{
    if (!GUI::SecurityQuery(this, tr("Einstellungen speichern"), tr("Sollen die Einstellungen gespeichert werden?"),
                            tr("Ja"), tr("Nein"), true, true))
        return;
    // After a failed write the dialog keeps its edits: taking the profile's values would discard them.
    if (!SaveCurrentProfile()) return;
    // Both flags are false here, unlike after a selection, because the values on screen are the
    // ones just stored.
    emit SigProfileDataSet(false, false);
}

bool CRawModuleProfileControls::SaveCurrentProfile()
{
    // With no profile selected there is no file to write; this counts as success, so OnSaveProfile
    // still emits.
    if (m_CurrentProfile.BaseName().isEmpty()) return true;
    // Changes are made on a copy, and m_CurrentProfile is replaced only after Save succeeds.
    CRawModuleProfile saved = m_CurrentProfile;
    saved.m_Data = DialogValues();
    if (!saved.Save()) {
        ShowSaveFailed();
        return false;
    }
    m_CurrentProfile = saved;
    const int entry = FindProfile(m_CurrentProfile.GetDesc());
    // Updates the list entry too, so selecting this profile again later gives the saved values.
    if (entry >= 0) m_Profiles[entry] = m_CurrentProfile;
    return true;
}

void CRawModuleProfileControls::AskSaveProfile()
{
    LogPrintf("CRawModuleProfileControls::AskSaveProfile()\n");
    // There is nothing to ask when no profile is selected or when the values already equal the
    // stored ones.
    if (m_CurrentProfile.BaseName().isEmpty() || DialogValues() == m_CurrentProfile.m_Data) return;
    if (GUI::SecurityQuery(this, tr("Profil speichern"), tr("Soll das Profil gespeichert werden?"), tr("Ja"),
                           tr("Nein"), true, true))
        SaveCurrentProfile();
}

void CRawModuleProfileControls::ShowSaveFailed()
{
    GUI::ShowMessage(this, tr("Information"), tr("Das Profil konnte nicht gespeichert werden."), tr("Ok"), true);
}

void CRawModuleProfileControls::UpdateButtons()
{
    const int current = m_pProfileList->currentIndex();
    m_pAddButton->setEnabled(true);
    // With no current item, as after a rebuild, every button except Add is disabled.
    if (!IsValidItem(current)) {
        m_pAutoProfileButton->setEnabled(false);
        m_pResetButton->setEnabled(false);
        m_pResetToProfileButton->setEnabled(false);
        m_pSaveButton->setEnabled(false);
        return;
    }
    const SRawModuleData& values = DialogValues();
    // Reset to profile and Save share one condition: both apply only while the values differ from
    // the stored profile.
    const bool changedFromProfile = !(values == m_CurrentProfile.m_Data);
    m_pResetButton->setEnabled(!(values == DefaultValues()));
    m_pResetToProfileButton->setEnabled(changedFromProfile);
    m_pSaveButton->setEnabled(changedFromProfile);
    // The auto button is off when the camera's item is missing or already current.
    m_pAutoProfileButton->setEnabled(IsValidItem(m_iAutomaticIndex) && m_iAutomaticIndex != current);
}

// ---- The list menu: select, rename, delete ----

void CRawModuleProfileControls::AddMenuActions(QMenu& menu, bool isCurrentItem) const
{
    // Select and Delete are disabled for the current item, so the selected profile cannot be
    // deleted from this menu; Rename is always available.
    const struct
    {
        EMenuAction number;
        QString text;
        const char* icon;
        bool enabled;
    } actions[] = {
        {eMENU_SELECT, tr("Auswählen"), "RAWProfileActivate", !isCurrentItem},
        {eMENU_RENAME, tr("Umbennen"), "RAWProfileRename", true},
        {eMENU_DELETE, tr("Löschen"), "RAWProfileDelete", !isCurrentItem},
    };
    for (const auto& a : actions) {
        QAction* action = menu.addAction(QIcon::fromTheme(QLatin1String(a.icon)), a.text);
        // The action's data holds its number, which OnProfileContextMenu reads back to choose the
        // branch.
        action->setData(int(a.number));
        action->setEnabled(a.enabled);
    }
}

void CRawModuleProfileControls::OnProfileContextMenu(int iCBIdx, QPoint GlobalPos)
{
    // The separator has no profile to act on.
    if (!IsValidItem(iCBIdx) || !m_pProfileList->itemData(iCBIdx).isValid()) return;
    QMenu menu(this);
    AddMenuActions(menu, iCBIdx == m_pProfileList->currentIndex());
    // adjustSize sets the menu's height before it is shown; the position below needs that height.
    menu.adjustSize();
    // Above the click, so the menu does not cover the entry it acts on.
    QAction* chosen = MenuExecHook()(menu, QPoint(GlobalPos.x(), GlobalPos.y() - menu.height()));
    if (!chosen) return;
    // The list popup is closed before the action runs, so the rename prompt or the delete question
    // appears without the open list.
    m_pProfileList->hidePopup();
    switch (chosen->data().toInt()) {
    case eMENU_SELECT: m_pProfileList->setCurrentIndex(iCBIdx); break;
    case eMENU_RENAME: RenameProfile(iCBIdx); break;
    case eMENU_DELETE: DeleteProfile(iCBIdx); break;
    default: break;
    }
}

QString CRawModuleProfileControls::AskProfileName(const QString& title, const QString& initialText)
{
    HDRInputDialog input(this, title, tr("Vergeben sie einen Namen:"), initialText, tr("OK"), tr("Abbrechen"));
    input.setStyleSheet(kInputStyleSheet);
    // Cancelling returns an empty string, the same as a blank name, so callers need to test only
    // isEmpty.
    if (input.exec() != QDialog::Accepted) return QString();
    // Only the check below trims; the returned name keeps any surrounding spaces.
    const QString name = input.textValue();
    // A blank name would be refused at the next opening and the profile would silently vanish.
    return name.trimmed().isEmpty() ? QString() : name;
}

void CRawModuleProfileControls::RenameProfile(int iCBIdx)
{
    const int entry = FindProfile(ItemDesc(iCBIdx));
    if (entry < 0) return;
    CRawModuleProfile renamed = m_Profiles[entry];
    const QString name = AskProfileName(tr("Profil umbennen"), renamed.m_Data.strName);
    if (name.isEmpty()) return;

    // The current item's SDesc is saved before RebuildList, because the profile's index can move
    // when the new name sorts elsewhere.
    const int current = m_pProfileList->currentIndex();
    const bool hadCurrent = IsValidItem(current);
    const CRawModuleProfile::SDesc currentDesc = hadCurrent ? ItemDesc(current) : CRawModuleProfile::SDesc{};
    renamed.m_Data.strName = name;
    // The file is written before m_Profiles changes, so a failed write leaves the list as it was.
    if (!renamed.Save()) {
        ShowSaveFailed();
        return;
    }
    m_Profiles[entry] = renamed;
    RebuildList();
    // A rename does not change the SDesc, so FindItem finds the item again; selecting it emits the
    // change signal and reloads the profile through OnProfileSelected.
    if (hadCurrent) m_pProfileList->setCurrentIndex(FindItem(currentDesc));
}

void CRawModuleProfileControls::DeleteProfile(int iCBIdx)
{
    if (!GUI::SecurityQuery(this, tr("Profil löschen"), tr("Soll das Profil wirklich gelöscht werden?"), tr("Ja"),
                            tr("Nein"), true, true))
        return;
    const int entry = FindProfile(ItemDesc(iCBIdx));
    // The entry is dropped only when its file could be removed; otherwise the rebuild lists it
    // again unchanged.
    if (entry >= 0 && !m_Profiles[entry].BaseName().isEmpty() && m_Profiles[entry].Remove())
        m_Profiles.removeAt(entry);
    RebuildList();
    // Reselecting goes through OnProfileSelected; with no current profile the list is left with no
    // current item.
    if (!m_CurrentProfile.BaseName().isEmpty()) m_pProfileList->setCurrentIndex(FindItem(m_CurrentProfile.GetDesc()));
}

void CRawModuleProfileControls::OnAddUserProfile()
{
    LogPrintf("CRawModuleProfileControls::OnAddUserProfile()\n");
    // The free name was found by the last rebuild; an empty name means all 250 user file names are
    // taken.
    if (m_strFreeUserProfileName.isEmpty()) {
        GUI::ShowMessage(this, tr("Information"), tr("Es können keine weiteren User Profile hinzugefügt werden."),
                         tr("Ok"), true);
        return;
    }
    const QString name = AskProfileName(tr("User Profil hinzufügen"), tr("Mein Profil"));
    if (name.isEmpty()) return;

    // The new profile starts from the defaults, with the free file name as its base name and the
    // hash of that file name, as LoadProfiles expects.
    CRawModuleProfile added;
    added.SetBaseName(m_strFreeUserProfileName);
    added.m_Data = DefaultValues();
    added.m_Data.strName = name;
    added.m_Data.strHash = CalcHash(added.BaseName() + QStringLiteral(".prf"));
    added.m_Data.iType = CRawModuleProfile::kUserType;
    if (!added.Save()) {
        ShowSaveFailed();
        return;
    }
    m_Profiles.append(added);
    RebuildList();
    const int item = FindItem(added.GetDesc());
    // Selecting the new item emits the change signal, so OnProfileSelected makes it the current
    // profile; if it cannot be found, the previous profile is selected again rather than leaving
    // none.
    if (item >= 0)
        m_pProfileList->setCurrentIndex(item);
    else if (!m_CurrentProfile.BaseName().isEmpty())
        m_pProfileList->setCurrentIndex(FindItem(m_CurrentProfile.GetDesc()));
    emit SigUpdate(4);
}

/*
 * Builds the bottom-left group of the texture page: a database button and four set buttons (load,
 * save, reset, create), each in a hide capsule. The set buttons' clicks, and the create button's
 * enter and leave, go straight to the selector's slots. Whether the set buttons are open is one
 * flag, m_bSetButtonsShown, which UpdateSetControls turns into capsule pages. The selector also
 * calls UpdateSetControls after every grid refresh, so the enabled buttons follow AnyFilled(). A
 * single-shot timer started when the pointer leaves the group closes the buttons after the delay,
 * and coming back stops it.
 */
#include "sepa_texture_database_controls.h"

#include "sepa_selector.h"
#include "sepa_thumbnail_layout.h"

#include "gui/hide_capsule.h"
#include "gui/push_buttons.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>

namespace {
// Half a second between the pointer leaving the group and the set buttons closing.
constexpr int kHideDelayMs = 500;
constexpr int kGroupSpacing = 17;
const QSize kDatabaseButtonSize(152, 34);
const QSize kSetButtonSize(68, 34);
// Shared by every capsule in the row, the database capsule included.
constexpr Qt::Alignment kCapsuleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}  // namespace

CSePa_TextureDatabaseControls::CSePa_TextureDatabaseControls(CSePa_Selector* selector)
    : QWidget(selector), m_pSelector(selector)
{
    m_HideTimer.setSingleShot(true);
    m_HideTimer.setInterval(kHideDelayMs);
    connect(&m_HideTimer, &QTimer::timeout, this, &CSePa_TextureDatabaseControls::OnHideSetControls);
    InitControls();
}

CSePa_TextureDatabaseControls::~CSePa_TextureDatabaseControls() = default;

GUI::CPushButton* CSePa_TextureDatabaseControls::AddSetButton(GUI::CPushButtonHideCapsule*& capsule, const char* icon,
                                                              const QString& toolTip)
{
    // The new capsule is written through the reference into the caller's member, so AddSetButton
    // sets both the capsule and the returned button.
    capsule = new GUI::CPushButtonHideCapsule(this);
    auto* button = new GUI::CPushButton(capsule, false);
    button->setFixedSize(kSetButtonSize);
    const QString name = QString::fromLatin1(icon);
    // The disabled icon's theme name is the icon name plus "_disabled", so "SP_tdb_save" pairs
    // with "SP_tdb_save_disabled".
    button->SetIcons(QIcon::fromTheme(name), QIcon::fromTheme(name + QStringLiteral("_disabled")));
    button->setToolTip(SePa::RichToolTip(toolTip));
    capsule->AddObject(button);
    // Needs the QHBoxLayout that InitControls installs first; without it, layout() would return no
    // layout.
    static_cast<QHBoxLayout*>(layout())->addWidget(capsule, 0, kCapsuleAlignment);
    return button;
}

void CSePa_TextureDatabaseControls::InitControls()
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);

    auto* databaseCapsule = new GUI::CPushButtonHideCapsule(this);
    m_pDatabaseButton = new QPushButton(tr("Texturdatenbank"), databaseCapsule);
    m_pDatabaseButton->setFixedSize(kDatabaseButtonSize);
    m_pDatabaseButton->setIcon(QIcon::fromTheme(QStringLiteral("SP_tdb")));
    m_pDatabaseButton->setToolTip(SePa::RichToolTip(tr("tooltip Selective Painter Window Texture Database Controls")));
    databaseCapsule->AddObject(m_pDatabaseButton);
    // The database capsule stays on page 0 for good; the set capsules get their page only in
    // UpdateSetControls.
    databaseCapsule->SetCurrentPage(0);
    connect(m_pDatabaseButton, &QPushButton::clicked, this, &CSePa_TextureDatabaseControls::OnShowSetControls);
    row->addWidget(databaseCapsule, 0, kCapsuleAlignment);
    // The spacings split the row into groups: database, then load, save and reset, then create.
    row->addSpacing(kGroupSpacing);

    m_pLoadButton = AddSetButton(m_pLoadCapsule, "SP_tdb_load", tr("tooltip Selective Painter Window Texture Load Database"));
    m_pSaveButton = AddSetButton(m_pSaveCapsule, "SP_tdb_save", tr("tooltip Selective Painter Window Texture Save Database"));
    m_pResetButton =
        AddSetButton(m_pResetCapsule, "SP_tdb_default", tr("tooltip Selective Painter Window Texture Reset Database"));
    row->addSpacing(kGroupSpacing);
    m_pCreateButton =
        AddSetButton(m_pCreateCapsule, "SP_tdb_create", tr("tooltip Selective Painter Window Texture Create Database"));

    connect(m_pLoadButton, &QPushButton::clicked, m_pSelector, &CSePa_Selector::OnLoadSet);
    connect(m_pSaveButton, &QPushButton::clicked, m_pSelector, &CSePa_Selector::OnSaveSet);
    connect(m_pResetButton, &QPushButton::clicked, m_pSelector, &CSePa_Selector::OnResetSet);
    connect(m_pCreateButton, &QPushButton::clicked, m_pSelector, &CSePa_Selector::OnCreateSet);
    connect(m_pCreateButton, &GUI::CPushButton::SigEnter, m_pSelector, &CSePa_Selector::OnEnterCreateSetButton);
    connect(m_pCreateButton, &GUI::CPushButton::SigLeave, m_pSelector, &CSePa_Selector::OnLeaveCreateSetButton);
}

void CSePa_TextureDatabaseControls::UpdateSetControls()
{
    m_pDatabaseButton->setEnabled(!m_bSetButtonsShown);
    // Page 0 shows a capsule's button and -1 shows none, so the four buttons open and close
    // together.
    const int page = m_bSetButtonsShown ? 0 : -1;
    for (GUI::CPushButtonHideCapsule* capsule : {m_pLoadCapsule, m_pSaveCapsule, m_pResetCapsule, m_pCreateCapsule})
        capsule->SetCurrentPage(page);
    // Saving, emptying and generating need a filled slot; loading is always possible.
    const bool anyFilled = m_pSelector && m_pSelector->AnyFilled();
    for (GUI::CPushButton* button : {m_pSaveButton, m_pResetButton, m_pCreateButton}) button->setEnabled(anyFilled);
}

void CSePa_TextureDatabaseControls::OnShowSetControls()
{
    m_bSetButtonsShown = true;
    UpdateSetControls();
}

void CSePa_TextureDatabaseControls::OnHideSetControls()
{
    m_bSetButtonsShown = false;
    UpdateSetControls();
}

void CSePa_TextureDatabaseControls::enterEvent(QEnterEvent* event)
{
    m_HideTimer.stop();
    QWidget::enterEvent(event);
}

void CSePa_TextureDatabaseControls::leaveEvent(QEvent* event)
{
    // Started only when idle, so repeated leave events do not push the close time back.
    if (!m_HideTimer.isActive()) m_HideTimer.start();
    QWidget::leaveEvent(event);
}

void CSePa_TextureDatabaseControls::showEvent(QShowEvent* event)
{
    m_HideTimer.stop();
    // Every show starts with the set buttons closed and any pending close cancelled.
    m_bSetButtonsShown = false;
    UpdateSetControls();
    QWidget::showEvent(event);
}

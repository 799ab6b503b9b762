// The white-balance picker of the RAW loading options window: a list of light sources, a kelvin spin box and
// a colour bar from 1000 K to 16500 K, which all end in one chosen temperature (-1: automatic, the image is
// measured). The last, hidden list row stands for "no light source": it is made current whenever the
// temperature comes from the bar or the spin box, so the list shows no selection then.

#include "raw_development_window.h"

#include "white_balance_widgets.h"

#include "common/gui_pixmap.h"
#include "common/main_window_services.h"
#include "engine/core/mp_math.h"
#include "engine/core/view_pictures.h"
#include "engine/core/white_balance.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace {

constexpr float kMinimumKelvin = 1000.0f;
constexpr float kMaximumKelvin = 16500.0f;
constexpr int kBarWidth = 100;   // the picture's size; the label scales it to its own
constexpr int kBarHeight = 30;

// The light sources, row 1 onwards; row 0 is "automatisch", the hidden last row holds 0.
struct SLightSource
{
    const char* text;
    int kelvin;
};
const SLightSource kLightSources[] = {
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Kerzenschein"), 1500},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Glühbirne 60 Watt"), 2680},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Glühbirne 100 Watt"), 2800},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Glühbirne 200 Watt"), 3000},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Halogenlampe"), 3200},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Leuchtstofflampe"), 4000},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Morgen-/Abendsonne"), 5000},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Vor-/Nachmittagssonne"), 5500},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Mittagssonne"), 5700},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "bedeckter Himmel"), 7000},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Nebel"), 8000},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "Blauer Himmel (Schatten)"), 9000},
    {QT_TRANSLATE_NOOP("HDRRAWDevelopmentWindow", "nördliches Himmelslicht"), 15000},
};

// The spin box without arrows. "automatisch" hides its number (the box must still show a value of its
// range); a light source shows it in the style's text colour; an edit shows it in black.
const char* const kAutomaticStyle =
    "QSpinBox { color: transparent; } QSpinBox::up-button { width: 0px; height: 0px; } "
    "QSpinBox::down-button { width: 0px; height: 0px; } QToolTip { background: qlineargradient(x1: 0, y1: 0, "
    "x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); }";
const char* const kLightSourceStyle =
    "QSpinBox { color: #STYLE_TEXTCOLOR; } QSpinBox::up-button { width: 0px; height: 0px; } "
    "QSpinBox::down-button { width: 0px; height: 0px; } QToolTip { background: qlineargradient(x1: 0, y1: 0, "
    "x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); }";
const char* const kEditStyle = "QSpinBox { color: black; } QSpinBox::up-button { width: 0px; height: 0px; } "
                               "QSpinBox::down-button { width: 0px; height: 0px; }";

QString ResolvedStyle(const char* sheet)
{
    const QString text = QString::fromLatin1(sheet);
    MainWindowServices* main = MainWindowServices::instance();
    return main ? main->getStyleSheet(text) : text;
}

// The row's tint: the light source's colour, truncated to bytes, at a quarter opacity.
QColor Tint(int kelvin)
{
    float r = 0.0f, g = 0.0f, b = 0.0f;
    MP_KelvinToRGB(static_cast<float>(kelvin), &r, &g, &b);
    return QColor(static_cast<int>(r * 255.0f), static_cast<int>(g * 255.0f), static_cast<int>(b * 255.0f), 64);
}

}  // namespace

QListWidgetItem* HDRRAWDevelopmentWindow::CreateWhiteBalanceItem(const QString& text, int kelvin)
{
    auto* item = new QListWidgetItem();
    item->setText(text);
    item->setData(Qt::UserRole, kelvin);
    return item;
}

void HDRRAWDevelopmentWindow::CreateWhiteBalancePicker(QLayout* column, int barWidth)
{
    m_pWhiteBalanceListWidget = new QListWidget(m_pWhiteBalanceGroupBox);
    m_pWhiteBalanceListWidget->setObjectName(QStringLiteral("m_pWhiteBalanceListWidget"));
    m_pWhiteBalanceListWidget->addItem(CreateWhiteBalanceItem(tr("automatisch"), -1));
    for (const SLightSource& source : kLightSources) {
        QListWidgetItem* item = CreateWhiteBalanceItem(tr(source.text), source.kelvin);
        item->setBackground(Tint(source.kelvin));
        m_pWhiteBalanceListWidget->addItem(item);
    }
    QListWidgetItem* none = CreateWhiteBalanceItem(QStringLiteral("###invisible###"), 0);
    m_pWhiteBalanceListWidget->addItem(none);
    none->setHidden(true);
    none->setBackground(Tint(0));
    m_pWhiteBalanceListWidget->setFixedHeight(250);
    m_pWhiteBalanceListWidget->setToolTip(ToolTip(tr("RAW WhiteBalance Listbox")));
    column->addWidget(m_pWhiteBalanceListWidget);

    auto* panel = new QWidget(m_pWhiteBalanceGroupBox);
    panel->setStyleSheet(QStringLiteral("background-color: transparent;"));
    panel->setFixedHeight(75);
    auto* grid = new QGridLayout(panel);

    m_pWhiteBalanceMinLabel =
        new QLabel(QStringLiteral("%1K").arg(int(kMinimumKelvin), 0, 10, QLatin1Char(' ')), panel);
    m_pWhiteBalanceMinLabel->setObjectName(QStringLiteral("m_pWhiteBalanceMinLabel"));
    m_pWhiteBalanceMinLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(m_pWhiteBalanceMinLabel, 0, 0, Qt::AlignLeft | Qt::AlignBottom);

    m_pWhiteBalanceTextLabel = new QLabel(tr("Farbtemperatur"), panel);
    m_pWhiteBalanceTextLabel->setObjectName(QStringLiteral("m_pWhiteBalanceTextLabel"));
    m_pWhiteBalanceTextLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pWhiteBalanceTextLabel->setMinimumWidth(100);
    grid->addWidget(m_pWhiteBalanceTextLabel, 0, 1, Qt::AlignRight | Qt::AlignVCenter);

    m_pWhiteBalanceSpinBox = new HDRWhiteBalanceSpinBox(panel);
    m_pWhiteBalanceSpinBox->setObjectName(QStringLiteral("m_pWhiteBalanceSpinBox"));
    m_pWhiteBalanceSpinBox->setFixedWidth(40);
    m_pWhiteBalanceSpinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_pWhiteBalanceSpinBox->setRange(int(kMinimumKelvin), int(kMaximumKelvin));
    m_pWhiteBalanceSpinBox->setToolTip(ToolTip(tr("RAW WhiteBalance Temperatur Slider")));
    m_pWhiteBalanceSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
    grid->addWidget(m_pWhiteBalanceSpinBox, 0, 2, Qt::AlignLeft | Qt::AlignBottom);

    m_pWhiteBalanceMaxLabel =
        new QLabel(QStringLiteral("%1K").arg(int(kMaximumKelvin), 0, 10, QLatin1Char(' ')), panel);
    m_pWhiteBalanceMaxLabel->setObjectName(QStringLiteral("m_pWhiteBalanceMaxLabel"));
    m_pWhiteBalanceMaxLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_pWhiteBalanceMaxLabel, 0, 3, Qt::AlignRight | Qt::AlignBottom);

    m_pWhiteBalanceLabel = new HDRWhiteBalanceLabel(panel);
    m_pWhiteBalanceLabel->setObjectName(QStringLiteral("m_pWhiteBalanceLabel"));
    m_pWhiteBalanceLabel->setScaledContents(true);
    m_pWhiteBalanceLabel->setFixedSize(barWidth, 30);
    m_pWhiteBalanceLabel->setStyleSheet(
        QStringLiteral("QLabel { border-style: solid; border-width: 2px; border-color: black; }"));
    grid->addWidget(m_pWhiteBalanceLabel, 1, 0, 1, 4, Qt::AlignTop | Qt::AlignHCenter);
    column->addWidget(panel);
}

void HDRRAWDevelopmentWindow::ConnectWhiteBalanceControls()
{
    connect(m_pWhiteBalanceListWidget, &QListWidget::currentRowChanged, this,
            qOverload<int>(&HDRRAWDevelopmentWindow::whiteBalanceSelected));
    connect(m_pWhiteBalanceSpinBox, &QSpinBox::editingFinished, this,
            &HDRRAWDevelopmentWindow::whiteBalanceSpinboxUpdated);
    connect(m_pWhiteBalanceLabel, &HDRWhiteBalanceLabel::valueSelected, this,
            qOverload<float>(&HDRRAWDevelopmentWindow::whiteBalanceSelected));
    connect(m_pWhiteBalanceSpinBox, &HDRWhiteBalanceSpinBox::gotFocus, this,
            &HDRRAWDevelopmentWindow::whiteBalanceSpinboxChanged);
    connect(m_pWhiteBalanceSpinBox, &QSpinBox::valueChanged, this,
            &HDRRAWDevelopmentWindow::whiteBalanceSpinboxChanged);
}

void HDRRAWDevelopmentWindow::UpdateWhiteBalanceBar(float kelvin)
{
    const float position = (kelvin - kMinimumKelvin) / (kMaximumKelvin - kMinimumKelvin);
    std::vector<unsigned int> bar(size_t(kBarWidth) * kBarHeight);
    const float drawn =
        MP_UI_DrawWhiteBalanceBar(bar.data(), kBarWidth, kBarHeight, kBarWidth, kMinimumKelvin, kMaximumKelvin, position);
    // The drawing hands back the temperature at its marker, which differs from the request by float rounding
    // only; the request is kept, so a light source stays its exact value and "automatisch" exactly -1.
    Q_ASSERT(std::fabs(drawn - kelvin) < 0.05f);
    (void)drawn;
    m_fWhiteBalanceTemperature = kelvin < 0.0f ? -1.0f : kelvin;
    const QImage picture(reinterpret_cast<const uchar*>(bar.data()), kBarWidth, kBarHeight,
                         kBarWidth * int(sizeof(unsigned int)), QImage::Format_ARGB32);
    m_pWhiteBalanceLabel->setPixmap(CreatePixmapOnGuiThread(picture.copy()));   // the buffer goes with this scope
}

void HDRRAWDevelopmentWindow::whiteBalanceSelected(int row)
{
    // The hidden last row and the -1 of an empty selection choose nothing.
    if (row < 0 || row >= m_pWhiteBalanceListWidget->count() - 1)
        return;
    UpdateWhiteBalanceBar(m_pWhiteBalanceListWidget->item(row)->data(Qt::UserRole).toFloat());
    // The box clamps -1 to its minimum; the automatic style hides that number. Setting the value turned
    // the text black on the way, so the row's style comes last.
    m_pWhiteBalanceSpinBox->setValue(static_cast<int>(m_fWhiteBalanceTemperature));
    m_pWhiteBalanceSpinBox->setStyleSheet(ResolvedStyle(row == 0 ? kAutomaticStyle : kLightSourceStyle));
}

void HDRRAWDevelopmentWindow::whiteBalanceSelected(float kelvin)
{
    // A drag past the bar's ends goes beyond the range; a bar without width gives no number at all.
    if (!std::isfinite(kelvin))
        return;
    UpdateWhiteBalanceBar(MP_fclamp(kelvin, kMinimumKelvin, kMaximumKelvin));
    m_pWhiteBalanceListWidget->setCurrentRow(m_pWhiteBalanceListWidget->count() - 1);
    m_pWhiteBalanceSpinBox->setValue(static_cast<int>(m_fWhiteBalanceTemperature));
}

// Editing finishes also when the box merely loses the focus; only a value the user changed is taken, so
// tabbing through the box neither turns "automatisch" into 1000 K nor truncates a temperature from the bar.
void HDRRAWDevelopmentWindow::whiteBalanceSpinboxUpdated()
{
    if (!m_pWhiteBalanceSpinBox->TakeUserEdit())
        return;
    UpdateWhiteBalanceBar(static_cast<float>(m_pWhiteBalanceSpinBox->value()));
    m_pWhiteBalanceListWidget->setCurrentRow(m_pWhiteBalanceListWidget->count() - 1);
}

void HDRRAWDevelopmentWindow::whiteBalanceSpinboxChanged()
{
    m_pWhiteBalanceSpinBox->setStyleSheet(QString::fromLatin1(kEditStyle));
}

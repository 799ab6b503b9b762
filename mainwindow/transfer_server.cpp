/*
 * Turns the configured server address into a usable form: NormaliseAddress trims it and accepts
 * only absolute http or https URLs with a host, and Address reads the settings file unless an
 * override is installed.
 */
#include "transfer_server.h"

#include <QSettings>
#include <QUrl>

namespace TransferServer {

namespace {
// One optional shared by Address and SetAddressOverride; any engaged value, even an empty one,
// takes the place of the settings file.
std::optional<QString>& Override()
{
    static std::optional<QString> address;
    return address;
}
}  // namespace

QString NormaliseAddress(const QString& configured)
{
    QString address = configured.trimmed();
    while (address.endsWith(QLatin1Char('/'))) address.chop(1);
    if (address.isEmpty()) return QString();
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
        return QString();
    return address;
}

QString Address()
{
    if (Override()) return NormaliseAddress(*Override());
    const QSettings settings(QStringLiteral("settings/transfer.ini"), QSettings::IniFormat);
    return NormaliseAddress(settings.value(QStringLiteral("server")).toString());
}

void SetAddressOverride(std::optional<QString> address) { Override() = std::move(address); }

}  // namespace TransferServer

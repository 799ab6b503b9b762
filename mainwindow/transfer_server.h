#pragma once

// The address of the server the program fetches its version file, welcome and statistics texts from.
//
// It is the key "server" of settings/transfer.ini in the current folder (the program's folder), shipped
// empty: a fresh installation sends nothing anywhere. Only absolute "http" and "https" addresses with a
// host count; anything else counts as empty. A trailing "/" is dropped, so the request address is the
// server address followed by a path that starts with "/".

#include <QString>

#include <optional>

namespace TransferServer {

// The normalised form of a configured address: trimmed, without a trailing "/", empty unless it is an
// absolute http or https address with a host.
QString NormaliseAddress(const QString& configured);

// The normalised address from the settings file, or the installed override.
QString Address();

// Points the program at another server (tests: a loopback server) until reset with std::nullopt.
void SetAddressOverride(std::optional<QString> address);

}  // namespace TransferServer

#pragma once

// Shared by the tests that walk the operator catalogue.

#include <QSet>
#include <QString>

// Admitted operators whose engine family has not landed yet: the dock offers them and they run as "no
// driver" until then. Each family's issue removes its keys here when its drivers register.
inline const QSet<QString> kPendingDriverKeys = {
};

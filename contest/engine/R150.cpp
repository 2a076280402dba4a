#include "R150.h"

#include <QStringList>

namespace korvan {

QString r150Prefix(const QString& dxccPrefix, const QString& regionPrefix, const QString& call) {
    static const QStringList republics{"1N", "4P", "4S", "4U", "4Y", "6E", "6I", "6J", "6P", "6Q",
                                       "6W", "6X", "6Y", "9W", "9X", "9Z", "0O", "0Q", "0W", "0Y"};
    QString prefix = dxccPrefix;
    if (republics.contains(regionPrefix, Qt::CaseSensitive))
        prefix = QStringLiteral("UA") + regionPrefix;
    if (call.size() > 3 && prefix == u"UR" && call[3] == u'J')
        prefix = QStringLiteral("UR5J");
    if (call == u"4U1VIC")
        prefix = QStringLiteral("4U1V");
    return prefix;
}

}  // namespace korvan

#include "MasterCalls.h"

#include <QFile>

QStringList masterCalls() {
    QFile file(QStringLiteral("/usr/share/hamradio-files/MASTER.SCP"));
    QStringList calls;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return calls;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            calls << line;
    }
    return calls;
}

/*
 * Reads the callsigns of MASTER.SCP, dropping blank and '#' lines, and gives a benchmark a
 * shuffled slice of them. An unreadable or short file yields an empty list.
 */
#include "MasterCalls.h"

#include <QFile>
#include <algorithm>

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

QStringList callPool(int logSize, std::mt19937& random, QString* error) {
    QStringList all = masterCalls();
    if (all.size() < 1000) {
        *error = QStringLiteral("no calls: MASTER.SCP of hamradio-files is missing");
        return {};
    }
    std::shuffle(all.begin(), all.end(), random);
    // For 240,000 QSOs this keeps 20,000 calls; below 108,000 QSOs the floor of 9,000 holds.
    return all.mid(0, std::max(9000, logSize / 12));
}

#include "CwMemories.h"

namespace cwmemory {

QString exchangeText(const QString& sentFirst, const QString& sentSecond, const QString& zero) {
    QString number = sentSecond;
    number.replace(u'0', zero);
    if (sentFirst == u"599")
        return QStringLiteral("5NN") + number;
    QString first = sentFirst;
    first.replace(u'0', zero);
    return first + number;
}

}  // namespace cwmemory

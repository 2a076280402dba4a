#include "LogGridModel.h"

#include <iterator>

#include "EntryTexts.h"
#include "db/Schema.h"

namespace {

const QStringList kFields = {"ccall", "ddate", "ttime", "bband", "rsts", "rstr",  "mult",
                             "point", "ps",    "ps1",   "PS2",   "QTH",  "NNAME", "QSLVIA",
                             "QSLP",  "QSLO",  "CONTR", "CONT",  "PRF"};
const QStringList kCaptions = {"Call",     "Date",          "UTC",   "Band",    "RSTs",
                               "RSTr",     "mult",          "point", "ps",      "Мод",
                               "PS2",      "QTH",           "Name",  "QSL via", "QSL(пол)",
                               "QSL(отп)", "Country(DXCC)", "CONT",  "op"};

}  // namespace

LogGridModel::LogGridModel(QSqlDatabase database, QObject* parent)
    : db::RowTableModel(std::move(database), QStringLiteral("TBLLOG1"), kFields, parent) {
    setRowName(QStringLiteral("QSO"), db::qsoNameColumns());
}

QVariant LogGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return kCaptions.value(section);
    return db::RowTableModel::headerData(section, orientation, role);
}

const QStringList& LogGridModel::fields() {
    return kFields;
}

const QStringList& LogGridModel::captions() {
    return kCaptions;
}

std::pair<QString, QVariantList> LogGridModel::dayQuery(const QDate& day) {
    QVariantList values;
    QStringList marks;
    for (const QString& form : stationlog::dateForms(day)) {
        values << form;
        marks << QStringLiteral("?");
    }
    // Through the index on ddate.
    return {QStringLiteral("WHERE ddate IN (%1) ORDER BY id").arg(marks.join(QLatin1Char(','))),
            values};
}

int LogGridModel::columnWidth(int column) {
    static const int widths[] = {90, 70,  50,  50, 45, 45, 45,  45, 40, 50,
                                 45, 120, 100, 80, 65, 65, 130, 50, 50};
    return column >= 0 && column < static_cast<int>(std::size(widths)) ? widths[column] : 60;
}

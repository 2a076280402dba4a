#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "print/PageModel.h"

namespace report {

// The log journal (`vurnal.rpt`): the QSOs of `tblprint` in dbprint.mdb, by date read as a date,
// then time, one line each under the column headings, which every page repeats; an empty table
// gives one page with the headings alone.
std::optional<Document> journal(QSqlDatabase printCopy, QString* error);

}  // namespace report

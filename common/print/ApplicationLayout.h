#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "print/PageModel.h"

namespace report {

// The award application (`diplom.rpt`) on A4: the award and the applicant from the print header
// row `tbltitul` of dbhelp.mdb, then the QSOs of the print blank `tbllogTEMP` of dbiaru.mdb by
// callsign as a table whose headings every page repeats. Long texts wrap in their cells.
std::optional<Document> application(QSqlDatabase log, QSqlDatabase help, QString* error);

}  // namespace report

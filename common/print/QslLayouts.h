#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "print/PageModel.h"

namespace report {

// QSL cards (`qsl.rpt`): one 140 x 90 mm card for each row of the print blank `tbllogTEMP` of
// dbiaru.mdb, in the blank's order (band text), four to a landscape A4 sheet. A card shows the
// sending station (the own callsign of the own-station row `tbltit` of dbcontest.mdb), the
// worked call, the QSO (date, UTC, MHz, 2-way mode, report), the three card lines of the print
// header row `tbltitul` of dbhelp.mdb and the QSL route. Long card lines wrap and take a
// smaller type when the card would not hold them; nothing is cut.
std::optional<Document> qslCards(QSqlDatabase log, QSqlDatabase help, QSqlDatabase contest,
                                 QString* error);

// Address labels (`qsl1.rpt`): one label for each blank row, in the same order, on an A4 sheet
// of 3 x 8 labels of 70 x 37 mm: the QSL route, and under it the worked call when the route
// is another station or an address.
std::optional<Document> qslLabels(QSqlDatabase log, QString* error);

}  // namespace report

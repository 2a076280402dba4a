/*
 * Fills the program folder's tables before the engine runs. Log, prefix and region rows go in
 * through bound INSERTs. The prefix and region helpers first empty their table, so that only the
 * test's rows are there. type() puts a call in entry field 0 and runs the key-up handler. The
 * constructor fixes the row's date and time, so that stored rows do not depend on the clock.
 */
#include "EngineFixture.h"

namespace {

// Every column is NOT NULL: an unset text binds as ''.
QVariantList texts(const QStringList& values) {
    QVariantList out;
    for (const QString& v : values)
        out << (v.isNull() ? QStringLiteral("") : v);
    return out;
}

}  // namespace

EngineTest::EngineTest() {
    engine.row.txtDate = QStringLiteral("10.03.24");
    engine.row.txtTime = QStringLiteral("11:14:30");
}

void EngineTest::logQsos(const std::vector<LoggedQso>& qsos) {
    for (const LoggedQso& q : qsos)
        exec("dbcontest.mdb",
             "INSERT INTO tbllog (ccall, bband, rstr, ddate, ttime, rstr2, mult, ps, point, ps2) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             texts({q.ccall, q.bband, q.rstr, q.ddate, q.ttime, q.rstr2, q.mult, q.ps, q.point,
                    q.ps2}));
}

void EngineTest::setPrefixRows(const std::vector<QStringList>& rows) {
    exec("dbdxcc1.mdb", "DELETE FROM tbldxcc");
    for (const QStringList& r : rows)
        exec("dbdxcc1.mdb",
             "INSERT INTO tbldxcc (prf, strana, kont, iaru, cq, PREF) VALUES (?, ?, ?, ?, ?, ?)",
             texts(r.mid(0, 6)));
}

void EngineTest::setRegionRows(const std::vector<QStringList>& rows) {
    exec("dbrusdx.mdb", "DELETE FROM tblrus");
    for (const QStringList& r : rows)
        exec("dbrusdx.mdb",
             "INSERT INTO tblrus (pref, prf, itu, cq, kodsrr) VALUES (?, ?, ?, ?, ?)",
             texts(r.mid(0, 5)));
}

void EngineTest::type(const QString& call) {
    engine.row.txtWwod[0] = call;
    engine.txtWwod_KeyUp(0, 65);
}

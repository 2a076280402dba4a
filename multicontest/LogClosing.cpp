/*
 * Runs the commands that end a contest against the contest database in the program folder.
 * cmbvur_Click may first append the contest log to the station log, and then calls mnudelet_Click.
 * mnudelet_Click asks whether to clear, and on Yes clears the contest log and calls mnuQTC_Click
 * to delete the QTC rows. Each command opens the database through openContest, and any error is
 * shown by failed, which returns false so the chain stops there. m_cleared carries the answer of
 * the clearing question from mnudelet_Click back to cmbvur_Click and to cleared().
 */
#include "LogClosing.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

#include "LogTransfer.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "ui/Dialogs.h"

namespace quenta {

// Built once, on the first call, as a function-local static, so the returned reference stays valid
// for as long as the program runs.
const QStringList& transferColumns() {
    static const QStringList columns = {
        QStringLiteral("ccall"), QStringLiteral("ddate"), QStringLiteral("ttime"),
        QStringLiteral("bband"), QStringLiteral("rstr"),  QStringLiteral("rsts"),
        QStringLiteral("contr"), QStringLiteral("QTH"),   QStringLiteral("PRF"),
        QStringLiteral("ps1"),
    };
    return columns;
}

LogClosing::LogClosing(Dialogs& dialogs, QWidget* parent, QString programDir,
                       WrittenReports& reports)
    : m_dialogs(dialogs),
      m_parent(parent),
      m_programDir(std::move(programDir)),
      m_reports(reports) {}

QSqlDatabase LogClosing::openContest(QString* error) {
    QSqlDatabase contest = db::open(m_programDir, db::files::kContest, error);
    // db::open can return a closed handle without a reason. In that case the error still gets the
    // not-open text, so callers can rely on a non-empty error whenever the database is closed.
    if (!contest.isOpen() && error->isEmpty())
        *error = db::notOpenText(db::files::kContest);
    return contest;
}

bool LogClosing::failed(const QString& error) {
    m_dialogs.message(m_parent, error, QStringLiteral("Ошибка !!!"));
    return false;
}

bool LogClosing::cmbvur_Click() {
    if (m_dialogs.message(m_parent, QStringLiteral("Перенести данные в Журнал ?"),
                          QStringLiteral("Сохранение данных"),
                          Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes) {
        QString error;
        QSqlDatabase contest = openContest(&error);
        // When the database did not open, error already holds openContest's reason, and the append
        // is skipped.
        if (contest.isOpen())
            error = korvan::appendToStationLog(
                contest, QDir(m_programDir).filePath(db::files::kStationLog), transferColumns());
        // No contest log is emptied after a failed transfer.
        if (!error.isEmpty())
            return failed(error);
    }
    // Reached after a No to the transfer and after a successful append alike: declining the
    // transfer still leads to the clearing question.
    if (!mnudelet_Click())
        return false;
    return !m_cleared || mnuQTC_Click();
}

bool LogClosing::mnudelet_Click() {
    // Set before the clearing is attempted, so cleared() reports the answer even when the clearing
    // then fails.
    m_cleared = m_dialogs.message(m_parent, QStringLiteral("Очистить Базу соревнований ?"),
                                  QStringLiteral("Удаление данных"),
                                  Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes;
    if (!m_cleared)
        return true;  // the QTC records stay too
    QString error;
    QSqlDatabase contest = openContest(&error);
    if (contest.isOpen())
        error = korvan::clearContestLog(contest, m_reports);
    if (!error.isEmpty())
        return failed(error);
    return mnuQTC_Click();
}

bool LogClosing::mnuQTC_Click() {
    QString error;
    QSqlDatabase contest = openContest(&error);
    if (!contest.isOpen())
        return failed(error);
    // `main`: the station log, when attached, has a QSL table of nearly the same name.
    QSqlQuery q(contest);
    if (!q.exec(QStringLiteral("DELETE FROM main.tbllogTemp")))
        return failed(db::errorText(q));
    return true;
}

}  // namespace quenta

#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class Dialogs;
class QWidget;
class WrittenReports;

namespace quenta {

// What Quenta's transfer puts into the station log: Korvan's columns and the QTH, which Quenta
// never fills.
const QStringList& transferColumns();

// The commands that end a contest, on dbcontest.mdb of the program folder: the transfer of the
// contest log to the station log dbiaru.mdb, the clearing of the contest log and the emptying of
// the QTC records. Questions and failures go through `dialogs`; a failure ends its command.
class LogClosing {
public:
    // `reports`: the program's written reports, which a clearing ends.
    LogClosing(Dialogs& dialogs, QWidget* parent, QString programDir, WrittenReports& reports);

    // "В журнал": asks whether to transfer, appends on Yes, then clears with its own question.
    // False when a failure ended the command before its end; otherwise the window hides the
    // repeat marker and recomputes the totals and the sent exchange.
    bool cmbvur_Click();
    // "Очистить базу": asks, and on Yes deletes the contest log of every contest, then the QTC
    // records. True when the command ran to its end (whatever the answer).
    bool mnudelet_Click();
    // Deletes every QTC record, without a question; false when it failed (reported).
    bool mnuQTC_Click();

    // The last clearing was answered Yes: the contest log is empty.
    bool cleared() const { return m_cleared; }

private:
    // dbcontest.mdb; when it cannot be opened, `error` says why.
    QSqlDatabase openContest(QString* error);
    bool failed(const QString& error);

    Dialogs& m_dialogs;
    QWidget* m_parent;
    QString m_programDir;
    WrittenReports& m_reports;
    bool m_cleared = false;  // the last clearing was answered Yes
};

}  // namespace quenta

#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

class Dialogs;
class QWidget;

// The revision item of the station log window's service menu: asks the operator, then gives
// every QSO of the station log its country and own-call tag anew (see LogRevision). Errors are
// reported through the window's dialogs.
class LogRevisionMenu {
public:
    // `logError` says why the station log is closed when `log` is.
    LogRevisionMenu(QWidget* window, Dialogs& dialogs, QSqlDatabase log, QString programDir,
                    QString logError);

    // `mnurewiz`: revises the log for the own callsign `ownCall` when the operator says so.
    // Returns the callsign of the log's last QSO after a revision of a log with QSOs; nothing
    // when the operator said no, the log is empty or the revision failed (then it has said why).
    std::optional<QString> mnurewiz_Click(const QString& ownCall);

private:
    QWidget* m_window;
    Dialogs& m_dialogs;
    QSqlDatabase m_log;
    QString m_programDir;
    QString m_logError;
};

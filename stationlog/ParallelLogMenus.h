#pragma once

#include <QSqlDatabase>
#include <QString>

class Dialogs;
class QWidget;

// The parallel log items of the station log window's service menu: switching the recording
// into dblog.mdb on and off, and loading dblog.mdb into the station log. They ask the
// operator through the window's dialogs and report errors there.
class ParallelLogMenus {
public:
    // `logError` says why the station log is closed when `log` is.
    ParallelLogMenus(QWidget* window, Dialogs& dialogs, QSqlDatabase log, QString programDir,
                     QString logError);

    // `mnulog`: from recording on, off at once; from off, on when the operator says so (and,
    // if asked, the parallel log is emptied first). Returns whether recording is on.
    bool mnulog_Click(bool recording);
    // `mnuzaglog`: copies the parallel log into the station log and empties it, each when
    // the operator says so.
    void mnuzaglog_Click();

private:
    bool empty(QString* error);
    bool load(QString* error);
    void showError(const QString& text);

    QWidget* m_window;
    Dialogs& m_dialogs;
    QSqlDatabase m_log;
    QString m_programDir;
    QString m_logError;
};

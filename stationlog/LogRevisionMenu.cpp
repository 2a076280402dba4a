/*
 * Handles the revision menu item. After the operator confirms, it opens the prefix file from the
 * program folder, runs LogRevision on the station log and reports any failure in a dialog.
 */
#include "LogRevisionMenu.h"

#include "LogRevision.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "ui/Dialogs.h"

LogRevisionMenu::LogRevisionMenu(QWidget* window, Dialogs& dialogs, QSqlDatabase log,
                                 QString programDir, QString logError)
    : m_window(window),
      m_dialogs(dialogs),
      m_log(std::move(log)),
      m_programDir(std::move(programDir)),
      m_logError(std::move(logError)) {}

std::optional<QString> LogRevisionMenu::mnurewiz_Click(const QString& ownCall) {
    if (m_dialogs.message(m_window, QStringLiteral("Произвести ревизию стран ? "),
                          QStringLiteral("Ревизия"),
                          Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
        return std::nullopt;
    QString error;
    QSqlDatabase prefixes = db::open(m_programDir, db::files::kPrefixes, &error);
    LogRevision revision(m_log, prefixes);
    // run() is called only when both files are open. Otherwise the result stays empty, and the
    // message comes from db::open for the prefix file or from m_logError for a closed log.
    const auto result =
        m_log.isOpen() && prefixes.isOpen() ? revision.run(ownCall, &error) : std::nullopt;
    if (!result) {
        m_dialogs.message(m_window, m_log.isOpen() ? error : m_logError,
                          QStringLiteral("Ошибка !!!"), Dialogs::Buttons::Ok);
        return std::nullopt;
    }
    // An empty log has no last QSO whose call could be returned.
    if (result->rows == 0)
        return std::nullopt;
    return result->lastCall;
}

#include "ParallelLogMenus.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include "AttachedFile.h"
#include "LogGridModel.h"
#include "ParallelLog.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "db/Transaction.h"
#include "ui/Dialogs.h"

namespace {

const QString kParallelAlias = QStringLiteral("plog");

QString quotedColumns(const QStringList& columns) {
    QStringList quoted;
    for (const QString& c : columns)
        quoted << QLatin1Char('"') + c + QLatin1Char('"');
    return quoted.join(QStringLiteral(", "));
}

}  // namespace

ParallelLogMenus::ParallelLogMenus(QWidget* window, Dialogs& dialogs, QSqlDatabase log,
                                   QString programDir, QString logError)
    : m_window(window),
      m_dialogs(dialogs),
      m_log(std::move(log)),
      m_programDir(std::move(programDir)),
      m_logError(std::move(logError)) {}

bool ParallelLogMenus::mnulog_Click(bool recording) {
    if (recording)
        return false;
    if (m_dialogs.message(m_window, QStringLiteral("Вести парралельную запись в Log.mdb ? "),
                          QStringLiteral("Сохранение данных"),
                          Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
        return false;
    if (m_dialogs.message(m_window, QStringLiteral("Очистить предворительно Базу Log.mdb ?"),
                          QStringLiteral("Удаление данных"),
                          Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes) {
        QString error;
        if (!empty(&error)) {
            showError(error);
            return false;  // the operator asked for an empty parallel log
        }
    }
    return true;
}

void ParallelLogMenus::mnuzaglog_Click() {
    QString error;
    if (m_dialogs.message(m_window, QStringLiteral("Перенести в Журнал данные из Log.mdb ? "),
                          QStringLiteral("Сохранение данных"),
                          Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes) {
        if (!load(&error)) {
            // Not offered for emptying: the parallel QSOs would be lost.
            showError(error);
            return;
        }
    }
    if (m_dialogs.message(m_window, QStringLiteral("Очистить  Log.mdb ?"),
                          QStringLiteral("Удаление данных"),
                          Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes) {
        const QString path = QDir(m_programDir).filePath(db::files::kParallelLog);
        if (!QFileInfo::exists(path))
            showError(QStringLiteral("Нет файла %1").arg(QDir::toNativeSeparators(path)));
        else if (!empty(&error))
            showError(error);
    }
}

bool ParallelLogMenus::empty(QString* error) {
    // Pending rows belong to QSOs stored before the emptying.
    if (m_log.isOpen() && !ParallelLog(m_log, m_programDir).complete(error))
        return false;
    QSqlDatabase parallel = db::open(m_programDir, db::files::kParallelLog, error);
    if (!parallel.isOpen())
        return false;
    QSqlQuery q(parallel);
    if (!q.exec(QStringLiteral("DELETE FROM TBLLOG1"))) {
        *error = db::errorText(q);
        return false;
    }
    return true;
}

bool ParallelLogMenus::load(QString* error) {
    const QString path = QDir(m_programDir).filePath(db::files::kParallelLog);
    if (!QFileInfo::exists(path)) {
        *error = QStringLiteral("Нет файла %1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    // Opening checks that the file is a parallel log and gives it its table.
    if (!db::open(m_programDir, db::files::kParallelLog, error).isOpen())
        return false;
    if (!m_log.isOpen()) {
        *error = m_logError;
        return false;
    }
    if (!ParallelLog(m_log, m_programDir).complete(error))
        return false;
    AttachedFile attached(m_log, path, kParallelAlias);
    if (!attached.ok()) {
        *error = attached.errorText();
        return false;
    }
    db::Transaction tx(m_log);
    if (!tx.active()) {
        *error = tx.errorText();
        return false;
    }
    const QString columns = quotedColumns(LogGridModel::fields());
    QSqlQuery q(m_log);
    if (!q.exec(
            QStringLiteral("INSERT INTO main.TBLLOG1 (%1) SELECT %1 FROM %2.TBLLOG1 ORDER BY id")
                .arg(columns, kParallelAlias))) {
        *error = db::errorText(q);
        return false;
    }
    q.finish();
    if (!tx.commit()) {
        *error = tx.errorText();
        return false;
    }
    return true;
}

void ParallelLogMenus::showError(const QString& text) {
    m_dialogs.message(m_window, text, QStringLiteral("Ошибка !!!"), Dialogs::Buttons::Ok);
}

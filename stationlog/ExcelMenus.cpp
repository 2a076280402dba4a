/*
 * Handles the station log window's two Excel buttons. Each one asks for confirmation, then runs
 * the matching import with reading limits that put a cancellable progress over the window. Any
 * error is shown, except the empty text a cancelled reading leaves. The callsign button also
 * offers to empty the contest table afterwards, and it shows and hides the wait label around that
 * work.
 */
#include "ExcelMenus.h"

#include <QLabel>
#include <QWidget>

#include "ExcelImport.h"
#include "ui/Dialogs.h"

ExcelMenus::ExcelMenus(QWidget* window, Dialogs& dialogs, QString programDir, QLabel* wait)
    : m_window(window), m_dialogs(dialogs), m_programDir(std::move(programDir)), m_wait(wait) {}

void ExcelMenus::cmbxls_Click() {
    if (m_dialogs.message(m_window, QStringLiteral("Перенести данные в Журнал из TblLog.xls ?"),
                          QStringLiteral("Сохранение данных"),
                          Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
        return;
    QString error;
    // run gives nullopt only on failure. A run that copied 0 rows counts as a success and shows
    // nothing.
    if (!ExcelImport::log().run(m_programDir, &error, reading(ExcelImport::log())))
        showError(error);
}

void ExcelMenus::cmbcalbuk_Click() {
    const ExcelImport& import = ExcelImport::callsigns();
    QString error;
    if (m_dialogs.message(m_window, QStringLiteral("Перенести данные в Журнал из Tblcalbuk.xls ?"),
                          QStringLiteral("Сохранение данных"),
                          Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes) {
        // The label is shown and the window repainted before the blocking copy, so the label is
        // drawn before the event loop stalls.
        m_wait->show();
        m_window->repaint();
        if (!import.run(m_programDir, &error, reading(import)))
            showError(error);
    }
    // Asked whether the copy was declined, failed or succeeded. When it comes after a copy, a Yes
    // deletes the rows that were just added as well.
    if (m_dialogs.message(m_window, QStringLiteral("Очистить Базу соревнований ?"),
                          QStringLiteral("Удаление данных"),
                          Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes &&
        !import.empty(m_programDir, &error))
        showError(error);
    // Reached on every path, so the label is hidden even when it was never shown.
    m_wait->hide();
    m_window->repaint();
}

// Only the parent and the label are set and the other limits keep their defaults. For the log the
// label reads "Чтение файла TblLog.XLS".
childmode::Limits ExcelMenus::reading(const ExcelImport& import) const {
    childmode::Limits limits;
    limits.progressParent = m_window;
    limits.progressLabel = QStringLiteral("Чтение файла %1").arg(import.workbook);
    return limits;
}

void ExcelMenus::showError(const QString& text) {
    // A reading the operator cancelled ends without a message.
    if (text.isEmpty())
        return;
    m_dialogs.message(m_window, text, QStringLiteral("Ошибка !!!"), Dialogs::Buttons::Ok);
}

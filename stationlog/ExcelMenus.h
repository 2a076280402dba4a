#pragma once

#include <QString>

#include "ui/ChildMode.h"

class Dialogs;
struct ExcelImport;
class QLabel;
class QWidget;

// The station log window's hidden Excel buttons: the log sheet into the station log, the
// callsign sheet into the contest database. They ask through the window's dialogs.
class ExcelMenus {
public:
    // `wait` is the window's "Минутку !!!" label, shown while the callsign sheet is copied.
    ExcelMenus(QWidget* window, Dialogs& dialogs, QString programDir, QLabel* wait);

    void cmbxls_Click();
    void cmbcalbuk_Click();

private:
    // The reading child's limits, its wait shown over the window with a Cancel button.
    childmode::Limits reading(const ExcelImport& import) const;
    void showError(const QString& text);

    QWidget* m_window;
    Dialogs& m_dialogs;
    QString m_programDir;
    QLabel* m_wait;
};

#include "CallbookFiling.h"

#include <QLineEdit>

#include "CallbookFrame.h"
#include "LookupTables.h"
#include "ui/Dialogs.h"

CallbookFiling::CallbookFiling(QWidget* window, Dialogs& dialogs, Controls controls,
                               LookupTables& tables)
    : m_window(window), m_dialogs(dialogs), m_c(controls), m_tables(tables) {}

void CallbookFiling::cmbaddbuk_Click() {
    const Controls& c = m_c;
    QString error;
    bool ok = true;
    if (!c.frmbuk->txtbukcal->text().isEmpty()) {
        if (c.frmbuk->txtbukcal->text() == c.txtcall->text() && c.frmbuk->recordId() != 0 &&
            m_dialogs.message(
                m_window, QStringLiteral("Такой позывной есть в calbuk.Изменить данные ?"),
                QStringLiteral("ХА ХА"), Dialogs::Buttons::OkCancel) == Dialogs::Answer::Ok)
            ok = m_tables.callbook().update(c.frmbuk->recordId(), c.txtqth->text(),
                                            c.txtname->text(), c.txtqslvia->text(), &error);
        if (ok && (c.txtqth->text().isEmpty() || c.txtname->text().isEmpty()))
            m_dialogs.message(m_window, QStringLiteral("Введите QTH или Имя "),
                              QStringLiteral("ХИ ХИ"), Dialogs::Buttons::Ok);
    } else if (!c.txtcall->text().isEmpty()) {
        ok = m_tables.callbook().add(c.txtcall->text(), c.txtqth->text(), c.txtname->text(),
                                     c.txtqslvia->text(), &error);
    }
    if (!ok) {
        m_dialogs.message(m_window, error, QStringLiteral("Ошибка !!!"), Dialogs::Buttons::Ok);
        return;
    }
    // The callbook frame shows the record as stored.
    c.frmbuk->showRecord(m_tables.lookup().callbookRecord(c.txtcall->text(), nullptr));
}

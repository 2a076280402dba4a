#pragma once

class CallbookFrame;
class Dialogs;
class LookupTables;
class QLineEdit;
class QWidget;

// The station log window's callbook button: files the entry line's QTH, name and QSL route in
// the callbook under the typed call. The record the callbook frame shows for that call is
// changed when the operator says so; a call the frame shows no record for is added. The frame
// then shows the record as stored. It asks and reports through the window's dialogs.
class CallbookFiling {
public:
    struct Controls {
        // Read only: what is filed.
        QLineEdit* txtcall = nullptr;
        QLineEdit* txtqth = nullptr;
        QLineEdit* txtname = nullptr;
        QLineEdit* txtqslvia = nullptr;
        CallbookFrame* frmbuk = nullptr;
    };
    CallbookFiling(QWidget* window, Dialogs& dialogs, Controls controls, LookupTables& tables);

    void cmbaddbuk_Click();

private:
    QWidget* m_window;
    Dialogs& m_dialogs;
    Controls m_c;
    LookupTables& m_tables;
};

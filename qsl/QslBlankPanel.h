#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QWidget>

struct AppContext;
class CaptionedRows;
class GridView;
class PrintHeaderRow;
class QLabel;
class QLineEdit;
class QPushButton;

// The QSL blank of the QSL bureau window: the blank grid over `tbllogTEMP`, the lines printed on
// every card, and the buttons that print cards or labels, mark the QSOs of the blank as sent and
// empty it. The window connects the buttons, as it also looks after its own-call tag and the
// rest of the window around them.
class QslBlankPanel : public QWidget {
    Q_OBJECT
public:
    // `log` holds the blank, `help` the card lines.
    QslBlankPanel(AppContext& ctx, QSqlDatabase log, QSqlDatabase help, QWidget* parent);

    // Points the grid at the blank's rows.
    void load();
    void loadCardLines();
    // Stores what was typed into the card lines; false with the reason, and no message.
    bool storeCardLines(QString* error);
    void refresh();
    // Empties the blank, storing what is still typed into the grid first.
    void clear();
    // Prints the blank with the report in the program folder.
    void print(const QString& reportName);
    // Marks the QSOs of the blank as sent today.
    void markSent();

    CaptionedRows* rows() const { return m_rows; }
    QString reportFile() const { return m_reportFile; }

    QLabel* lblBlank = nullptr;
    GridView* DBGrid2 = nullptr;
    QPushButton* cmbdel = nullptr;
    QPushButton* CMBQSL = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* cmbqslotpr = nullptr;
    QLineEdit* txtps1 = nullptr;
    QLineEdit* txtps2 = nullptr;
    QLineEdit* txtps3 = nullptr;

signals:
    // A store, a clearing or a print went wrong; `text` says what.
    void failed(const QString& text);

private:
    void build();

    AppContext& m_ctx;
    QSqlDatabase m_log;
    CaptionedRows* m_rows = nullptr;
    PrintHeaderRow* m_cardLines = nullptr;
    QString m_reportFile;
};

#pragma once

#include <QSqlDatabase>

#include "WorkedBeforeLog.h"
#include "ui/GridView.h"

namespace db {
class RowTableModel;
}

namespace quenta {

// The log grid `DBGrid3`: the earlier QSOs of one call in the chosen contest, bound to `tbllog`
// of dbcontest.mdb, where the operator corrects a QSO. A cell takes what the entry box that
// fills its column takes, in capitals, the call never empty, the date a real date "dd.mm.yy"
// and the time a real "hh:mm"; a value it refuses is told through failed(). No row is
// added or deleted here. An edited row is stored with bound values when the grid leaves
// the row, when the focus leaves the grid, and when the window closes (which asks before it
// drops what cannot be stored). A store that fails is reported once: while the file cannot
// be written at all (read-only, refused as damaged) the grid shows the stored values again;
// otherwise (another program holds the file) the edit stays and is stored with the next store,
// and the grid keeps its rows until then. A QSO changed or deleted meanwhile (another program
// cleared the log, say) takes no correction: the message names the QSO, the grid shows the
// stored rows again.
class ContestLogGrid : public GridView {
    Q_OBJECT
public:
    // `fileName` names the file in messages. A file that is not open shows no rows (the entry
    // line's own questions report it).
    ContestLogGrid(QSqlDatabase contest, QString fileName, QWidget* parent = nullptr);

    // Shows the QSOs of `scope` when the list handler has filled its list again since the last
    // call (`fills` counts the fills), storing the pending edits first.
    void follow(int fills, const quenta::LogGridScope& scope);

signals:
    // A row of the log was changed: the totals follow it.
    void qsoChanged();
    // A store or a read that failed, or a value refused, as the operator reads it.
    void failed(const QString& message);
    // A cell editor has closed, whether its text was taken or not.
    void editorClosed();

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // The report cells take what the report boxes of contest `key` take: every row shown is of
    // that contest.
    void followReports(const QString& key);
    void report(const QString& error);
    // The message of a store that failed; while the file takes no write at all, the grid shows
    // the stored values again.
    QString writeFailure(const QString& error);

    QSqlDatabase m_contest;
    QString m_fileName;
    db::RowTableModel* m_rows = nullptr;
    int m_fills = 0;
    QString m_reported;  // the failure told since the last edit or store
};

}  // namespace quenta

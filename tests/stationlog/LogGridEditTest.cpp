// The log grid DBGrid2 of the station log window with a correction in it while its QSOs change:
// another program deleting or renumbering them, the program's own commands that rewrite QSOs of
// the log (the revision, a merge into it, the QSL marks, the imports), and the program's other
// grids of the log (the QSL bureau's, the award window's) storing corrections of their own.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTest>
#include <functional>
#include <vector>

#include "Fdob.h"
#include "LogGridModel.h"
#include "LogWindow.h"
#include "ProgramFolder.h"
#include "QSLburo.h"
#include "WindowTesting.h"
#include "db/Database.h"
#include "frmDIPLOM.h"
#include "frmExpo.h"
#include "frmdipin.h"
#include "ui/GridView.h"
#include "ui/QsoWrites.h"

namespace {

const QString kLog = QStringLiteral("dbiaru.mdb");
const QString kPrefixes = QStringLiteral("dbdxcc1.mdb");
const char* const kColumns = "ccall, bband, ddate, ttime, QTH, CONTR";
const char* const kDl1abc = "('DL1ABC', '14', '01.02.03', '12:00', 'HAMBURG', 'WRONG')";
const char* const kUa3abc = "('UA3ABC', '7', '01.02.03', '12:05', '', 'RUSSIAN')";

class StationLogGridEditTest : public ProgramFolderTest {
protected:
    StationLogGridEditTest() { clock.setUtc(QDateTime(QDate(2003, 2, 1), QTime(14, 5), Qt::UTC)); }

    // The prefix rows the commands look up, and a log elsewhere that holds DL1ABC's card; its
    // path.
    QString otherLogWithACard() {
        exec(kPrefixes, "DELETE FROM tbldxcc");
        exec(kPrefixes,
             "INSERT INTO tbldxcc (prf, strana, PREF) VALUES ('DL', 'GERMANY', 'DL'), "
             "('UA', 'RUSSIAN', 'UA'), ('G', 'ENGLAND', 'G')");
        QDir(dir()).mkpath("other");
        const QString other = QDir(dir()).filePath("other/dbiaru.mdb");
        QSqlQuery q(db::openPath(other));
        EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO TBLLOG1 (%1, QSLP) VALUES ('DL1ABC', '14', "
                                          "'01.02.03', '12:00', '', 'GERMANY', '05.03')")
                               .arg(kColumns)));
        return other;
    }
    // The two QSOs, numbered from 1.
    void fillLog() {
        exec(kLog, "DELETE FROM TBLLOG1");
        exec(kLog, QStringLiteral("INSERT INTO TBLLOG1 (%1) VALUES %2, %3")
                       .arg(kColumns, kDl1abc, kUa3abc));
    }
    // The other log merged into this one through the merge window, left open.
    Fdob* mergeFrom(const QString& other) {
        Fdob* merge = showActive<Fdob>();
        dialogs.textNext(other);
        QTest::mouseClick(merge->Command1, Qt::LeftButton);
        dialogs.textNext(QDir(dir()).filePath(kLog));
        QTest::mouseClick(merge->Command2, Qt::LeftButton);
        QTest::mouseClick(merge->Command3, Qt::LeftButton);
        return merge;
    }
    frmlog* open() {
        frmlog* w = openLogWindow(forms);
        w->Timer1_Timer();
        EXPECT_EQ(gridColumn(w->DBGrid2, "ccall"), (QStringList{"DL1ABC", "UA3ABC"}));
        return w;
    }
    QStringList logRows() {
        return column(kLog,
                      "SELECT ccall || '|' || QTH || '|' || CONTR || '|' || QSLP FROM TBLLOG1 "
                      "ORDER BY id");
    }
    // The QSOs of `call` with the fields the commands below write.
    QStringList qsosOf(const QString& call) {
        return column(kLog,
                      "SELECT ccall || '|' || ttime || '|' || QTH || '|' || CONTR || '|' || QSLP "
                      "|| '|' || QSLO || '|' || QSLVIA FROM TBLLOG1 WHERE ccall = ? ORDER BY id",
                      {call});
    }
    // The log window brought to the front again, as the operator clicks it.
    frmlog* backToLog() {
        frmlog* w = forms.show<frmlog>();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    // The QTH of `call`'s QSO typed into the log grid, and the grid left as the window closes.
    void correctQth(const QString& call, const QString& qth) {
        frmlog* w = backToLog();
        const int row = static_cast<int>(gridColumn(w->DBGrid2, "ccall").indexOf(call));
        ASSERT_GE(row, 0) << call.toStdString() << " is not in the grid";
        typeIntoCell(w->DBGrid2, row, "QTH", qth);
        press(Qt::Key_Return);
        closeNow(w);
        EXPECT_FALSE(forms.find<frmlog>());
    }

    // The program's three grids of the log.
    enum class Grid { Log, Bureau, Award };
    // The grid of QSOs of a window, brought to the front as the operator clicks it; the other
    // box of the window that a click may go to.
    struct Place {
        GridView* grid;
        QWidget* box;
    };
    Place bringUp(Grid grid) {
        switch (grid) {
            case Grid::Log: {
                frmlog* w = forms.find<frmlog>() ? backToLog() : openLogWindow(forms);
                return {w->DBGrid2, w->entry().txtcall};
            }
            case Grid::Bureau: {
                QSLburo* w = showActive<QSLburo>();
                return {w->DBGrid1, w->txtserch};
            }
            case Grid::Award: {
                frmDIPLOM* w = showActive<frmDIPLOM>();
                return {w->DBGrid1, w->txtqth};
            }
        }
        return {};
    }
    // A correction typed into the cell of `call`'s QSO and taken with Enter; when `leave`, the
    // grid then leaves the row for another, which stores it.
    void correct(Grid where, const QString& call, const QString& column, const QString& text,
                 bool leave) {
        GridView* grid = bringUp(where).grid;
        const auto row = static_cast<int>(gridColumn(grid, "ccall").indexOf(call));
        ASSERT_GE(row, 0) << call.toStdString() << " is not in the grid";
        typeIntoCell(grid, row, column, text);
        press(Qt::Key_Return);
        if (!leave)
            return;
        grid->setCurrentIndex(grid->model()->index(row == 0 ? 1 : 0, 0));
        settle();
    }
    // The "QSL via" column as each grid names it.
    static const char* routeColumn(Grid grid) { return grid == Grid::Bureau ? "qslvia" : "QSLVIA"; }
    // A correction of DL1ABC's "QSL via" in a grid.
    struct Commit {
        Grid grid;
        const char* route;
    };
    // DL1ABC with the route `stored` and F5AA in the log, DL1ABC on the bureau's blank; the three
    // grids of the log open, no message asked yet.
    void logWithRoute(const QString& stored) {
        exec(kLog, "DELETE FROM TBLLOG1");
        exec(kLog,
             "INSERT INTO TBLLOG1 (ccall, bband, ddate, ttime, QSLVIA) VALUES "
             "('DL1ABC', '14', '01.06.02', '12:34', ?), ('F5AA', '7', '01.06.02', '12:40', '')",
             {stored});
        exec(kLog, "DELETE FROM tbllogTEMP");
        exec(kLog,
             "INSERT INTO tbllogTEMP (ccall, bband, ddate) VALUES ('DL1ABC', '14', '01.06.02')");
        for (const Grid grid : {Grid::Log, Grid::Bureau, Grid::Award})
            bringUp(grid);
        dialogs.clear();
    }
    // DL1ABC's route is `route` in the file and in each of `grids`, and stays so once every
    // window has closed; no message of any kind was shown.
    void expectRoute(const std::vector<Grid>& grids, const QString& route) {
        const char* const stored = "SELECT QSLVIA FROM TBLLOG1 WHERE ccall = 'DL1ABC'";
        EXPECT_EQ(column(kLog, stored).join(u' '), route);
        for (const Grid grid : grids) {
            GridView* view = bringUp(grid).grid;
            const auto row = static_cast<int>(gridColumn(view, "ccall").indexOf("DL1ABC"));
            EXPECT_EQ(view->rowModel()->value(row, routeColumn(grid)), route);
        }
        closeOpenForms();
        EXPECT_EQ(column(kLog, stored).join(u' '), route);
        for (const auto& m : dialogs.calls())
            ADD_FAILURE() << m.title.toStdString() << ": " << m.text.toStdString();
    }
    // QSOs stored under calls of their number: "K1" ... "K<count>", in table order.
    void fillLongLog(int count) {
        exec(kLog, "DELETE FROM TBLLOG1");
        exec(kLog,
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
             "INSERT INTO TBLLOG1 (ccall, bband, ddate, ttime) "
             "SELECT 'K' || i, '14', '01.06.02', '12:00' FROM n",
             {count});
    }
};

// A window of the program is not another program: a correction held in one grid of the log
// (its row not left), while another grid of the log stores one of its own, of another QSO or of
// the same, is stored, and so is what the operator corrects next; no message of any kind.
TEST_F(StationLogGridEditTest, GridsOfTheLogTakeEachOthersStores) {
    struct Step {
        Grid grid;
        const char* call;
        const char* column;
        const char* text;
        bool leave;  // the row is left: stored now; else held
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        QStringList qsos;  // "call|QTH|QSL via|name" in table order, every window closed
    };
    const Case cases[] = {
        {"another QSO held in the log grid, then the same QSO corrected in both",
         {{Grid::Log, "F5AA", "QTH", "PARIS", false},
          {Grid::Bureau, "DL1ABC", "qslvia", "EA5XX", true},
          {Grid::Log, "DL1ABC", "QTH", "BERLIN", true}},
         {"DL1ABC|BERLIN|EA5XX|", "F5AA|PARIS||"}},
        {"the same QSO held in the log grid",
         {{Grid::Log, "DL1ABC", "QTH", "BERLIN", false},
          {Grid::Bureau, "DL1ABC", "qslvia", "EA5XX", true}},
         {"DL1ABC|BERLIN|EA5XX|", "F5AA|||"}},
        {"the same QSO held in the bureau's grid",
         {{Grid::Bureau, "DL1ABC", "qslvia", "EA5XX", false},
          {Grid::Log, "DL1ABC", "QTH", "BERLIN", true}},
         {"DL1ABC|BERLIN|EA5XX|", "F5AA|||"}},
        // Both grids show both columns: the correction held is stored first, and the storing
        // grid takes it before its own store.
        {"the same QSO held in the award window's grid",
         {{Grid::Award, "DL1ABC", "QSLVIA", "EA5XX", false},
          {Grid::Log, "DL1ABC", "QTH", "BERLIN", true}},
         {"DL1ABC|BERLIN|EA5XX|", "F5AA|||"}},
        {"the same QSO held in the log grid, the award window storing",
         {{Grid::Log, "DL1ABC", "QTH", "BERLIN", false},
          {Grid::Award, "DL1ABC", "QSLVIA", "EA5XX", true},
          {Grid::Log, "DL1ABC", "NNAME", "OTTO", true}},
         {"DL1ABC|BERLIN|EA5XX|OTTO", "F5AA|||"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(kLog, "DELETE FROM TBLLOG1");
        exec(kLog,
             "INSERT INTO TBLLOG1 (ccall, bband, ddate, ttime, CONTR) VALUES "
             "('DL1ABC', '14', '01.06.02', '12:34', 'GERMANY'), "
             "('F5AA', '7', '01.06.02', '12:40', 'FRANCE')");
        dialogs.clear();
        for (const Step& step : c.steps)
            correct(step.grid, step.call, step.column, step.text, step.leave);
        closeOpenForms();
        EXPECT_EQ(column(kLog,
                         "SELECT ccall || '|' || QTH || '|' || QSLVIA || '|' || NNAME FROM TBLLOG1 "
                         "ORDER BY id"),
                  c.qsos);
        for (const auto& m : dialogs.calls())
            ADD_FAILURE() << m.title.toStdString() << ": " << m.text.toStdString();
    }
}

// Of two corrections of one field of one QSO held in two grids (Enter, the row not left), the
// one the operator committed last is stored and shown in both, in either order of committing,
// whatever stores them: the bureau's marks, the row left in either of the two grids, or a
// correction of another QSO stored in the third grid. The windows open in one order, so the
// grids are told of each other's stores in one order too. No message.
TEST_F(StationLogGridEditTest, OfTwoHeldCorrectionsOfOneFieldTheOneCommittedLastIsStored) {
    enum class Then { Marks, FirstLeft, SecondLeft, ThirdStores };
    const Grid grids[] = {Grid::Log, Grid::Bureau, Grid::Award};
    const std::pair<Grid, Grid> orders[] = {
        {Grid::Bureau, Grid::Log}, {Grid::Log, Grid::Bureau},   {Grid::Award, Grid::Log},
        {Grid::Log, Grid::Award},  {Grid::Bureau, Grid::Award}, {Grid::Award, Grid::Bureau},
    };
    const std::pair<Then, const char*> thens[] = {
        {Then::Marks, "\"Отметка\""},
        {Then::FirstLeft, "the first grid's row left"},
        {Then::SecondLeft, "the second grid's row left"},
        {Then::ThirdStores, "the third grid stores another QSO"},
    };
    const char* const names[] = {"log", "bureau", "award"};
    for (const auto& [first, second] : orders) {
        for (const auto& [then, how] : thens) {
            SCOPED_TRACE(std::string(names[int(first)]) + " then " + names[int(second)] + ", " +
                         how);
            exec(kLog, "DELETE FROM TBLLOG1");
            exec(kLog,
                 "INSERT INTO TBLLOG1 (ccall, bband, ddate, ttime) VALUES "
                 "('DL1ABC', '14', '01.06.02', '12:34'), ('F5AA', '7', '01.06.02', '12:40')");
            exec(kLog, "DELETE FROM tbllogTEMP");
            exec(kLog,
                 "INSERT INTO tbllogTEMP (ccall, bband, ddate) VALUES ('DL1ABC', '14', "
                 "'01.06.02')");
            for (const Grid grid : grids)
                bringUp(grid);
            dialogs.clear();
            correct(first, "DL1ABC", routeColumn(first), "EA5AA", false);
            correct(second, "DL1ABC", routeColumn(second), "EA5BB", false);
            const auto leaveRow = [this](Grid where) {
                GridView* grid = bringUp(where).grid;
                grid->setCurrentIndex(
                    grid->model()->index(grid->currentIndex().row() == 0 ? 1 : 0, 0));
                settle();
            };
            Grid third = Grid::Log;
            for (const Grid grid : grids)
                if (grid != first && grid != second)
                    third = grid;
            switch (then) {
                case Then::Marks:
                    QTest::mouseClick(showActive<QSLburo>()->cmbqslotpr, Qt::LeftButton);
                    settle();
                    break;
                case Then::FirstLeft:
                    leaveRow(first);
                    break;
                case Then::SecondLeft:
                    leaveRow(second);
                    break;
                case Then::ThirdStores:
                    correct(third, "F5AA", routeColumn(third), "EA5CC", true);
                    break;
            }
            EXPECT_EQ(column(kLog, "SELECT QSLVIA FROM TBLLOG1 WHERE ccall = 'DL1ABC'").join(u' '),
                      "EA5BB");
            for (const Grid grid : {first, second}) {
                GridView* view = bringUp(grid).grid;
                const auto row = static_cast<int>(gridColumn(view, "ccall").indexOf("DL1ABC"));
                EXPECT_EQ(view->rowModel()->value(row, routeColumn(grid)), "EA5BB")
                    << names[int(grid)];
                EXPECT_FALSE(view->rowModel()->hasPendingEdits()) << names[int(grid)];
            }
            closeOpenForms();
            EXPECT_EQ(
                column(kLog, "SELECT ccall || '|' || QSLVIA FROM TBLLOG1 ORDER BY id").join(u' '),
                then == Then::ThirdStores ? "DL1ABC|EA5BB F5AA|EA5CC" : "DL1ABC|EA5BB F5AA|");
            for (const auto& m : dialogs.calls())
                ADD_FAILURE() << m.title.toStdString() << ": " << m.text.toStdString();
        }
    }
}

// A value committed again is the operator's last word on its field, also where the cell shows
// it already: over his own correction held there, and over the stored value while another grid
// holds a correction of that field. Whichever store comes first, that value is stored and both
// grids show it, with no message.
TEST_F(StationLogGridEditTest, AValueCommittedAgainIsTheLastWord) {
    const struct {
        const char* name;
        const char* stored;  // the route stored before
        std::vector<Commit> commits;
        const char* last;
    } cases[] = {
        {"its own correction committed again in the log grid",
         "",
         {{Grid::Log, "EA5AA"}, {Grid::Bureau, "EA5BB"}, {Grid::Log, "EA5AA"}},
         "EA5AA"},
        {"its own correction committed again in the bureau's grid",
         "",
         {{Grid::Bureau, "EA5AA"}, {Grid::Log, "EA5BB"}, {Grid::Bureau, "EA5AA"}},
         "EA5AA"},
        {"the stored value committed again in the log grid",
         "EA5XX",
         {{Grid::Bureau, "EA5BB"}, {Grid::Log, "EA5XX"}},
         "EA5XX"},
        {"the stored value committed again in the award window's grid",
         "EA5XX",
         {{Grid::Log, "EA5BB"}, {Grid::Award, "EA5XX"}},
         "EA5XX"},
    };
    for (const auto& c : cases) {
        for (const bool marks : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (marks ? ", \"Отметка\"" : ", the rows left"));
            logWithRoute(c.stored);
            for (const Commit& commit : c.commits)
                correct(commit.grid, "DL1ABC", routeColumn(commit.grid), commit.route, false);
            if (marks) {
                QTest::mouseClick(showActive<QSLburo>()->cmbqslotpr, Qt::LeftButton);
                settle();
            } else {
                for (const Commit& commit : c.commits)
                    correct(commit.grid, "F5AA", "ccall", "F5AA", true);
            }
            std::vector<Grid> grids;
            for (const Commit& commit : c.commits)
                grids.push_back(commit.grid);
            expectRoute(grids, c.last);
        }
    }
}

// A cell editor that the operator opened and closed again without editing its text says
// nothing: the correction another grid holds or stored meanwhile is the one stored, whether the
// editor came from a click on the selected cell and the wait after it or from F2, and whether
// it went with Down or Enter. An edit that leaves a value is still his latest word.
TEST_F(StationLogGridEditTest, AnEditorLeftUntypedSaysNothing) {
    enum class Open { ClickAndWait, F2, Paste };
    const struct {
        const char* name;
        std::vector<Commit> commits;  // held, their rows not left
        Grid untyped;                 // where the editor opens on DL1ABC's route
        Open open;
        Qt::Key close;
        bool storeWhileOpen;  // the other grids store while the editor is open
        const char* last;
    } cases[] = {
        {"the click and the wait, then Down",
         {{Grid::Bureau, "ea5cc"}},
         Grid::Log,
         Open::ClickAndWait,
         Qt::Key_Down,
         false,
         "EA5CC"},
        {"F2, then Enter",
         {{Grid::Bureau, "ea5cc"}},
         Grid::Log,
         Open::F2,
         Qt::Key_Return,
         false,
         "EA5CC"},
        {"the bureau's grid, the click and the wait, then Down",
         {{Grid::Log, "ea5cc"}},
         Grid::Bureau,
         Open::ClickAndWait,
         Qt::Key_Down,
         false,
         "EA5CC"},
        {"the award window's grid, F2, then Enter",
         {{Grid::Bureau, "ea5cc"}},
         Grid::Award,
         Open::F2,
         Qt::Key_Return,
         false,
         "EA5CC"},
        {"over a correction of its own held before the other grid's",
         {{Grid::Log, "ea5a1"}, {Grid::Bureau, "ea5b1"}},
         Grid::Log,
         Open::F2,
         Qt::Key_Return,
         false,
         "EA5B1"},
        {"open while the other grid stores",
         {{Grid::Bureau, "ea5cc"}},
         Grid::Log,
         Open::F2,
         Qt::Key_Return,
         true,
         "EA5CC"},
        {"a paste in lower case",
         {{Grid::Bureau, "ea5cc"}},
         Grid::Log,
         Open::Paste,
         Qt::Key_Return,
         false,
         "EA5ZZ"},
    };
    for (const auto& c : cases) {
        for (const bool marks : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (marks ? ", \"Отметка\"" : ", the rows left"));
            logWithRoute("EA5AA");
            for (const Commit& commit : c.commits)
                correct(commit.grid, "DL1ABC", routeColumn(commit.grid), commit.route, false);

            GridView* grid = bringUp(c.untyped).grid;
            const auto row = static_cast<int>(gridColumn(grid, "ccall").indexOf("DL1ABC"));
            const QModelIndex cell =
                grid->rowModel()->index(row, grid->rowModel()->columnOf(routeColumn(c.untyped)));
            switch (c.open) {
                case Open::ClickAndWait:
                    grid->setCurrentIndex(cell);
                    grid->setFocus();
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                      grid->visualRect(cell).center());
                    ASSERT_TRUE(QTest::qWaitFor([grid] { return grid->isEditing(); }));
                    break;
                case Open::F2:
                    openCellEditor(grid, row, routeColumn(c.untyped));
                    break;
                case Open::Paste:
                    pasteIntoCell(grid, row, routeColumn(c.untyped), "ea5zz");
                    break;
            }
            ASSERT_TRUE(grid->isEditing());
            if (c.storeWhileOpen) {
                ASSERT_TRUE(forms.qsoWrites().aboutToWrite({QDir(dir()).filePath(kLog)}, dialogs,
                                                           grid->window()));
                ASSERT_TRUE(grid->isEditing());
            }
            press(c.close);
            EXPECT_FALSE(grid->isEditing());

            std::vector<Grid> used{c.untyped};
            for (const Commit& commit : c.commits)
                used.push_back(commit.grid);
            if (marks) {
                QTest::mouseClick(showActive<QSLburo>()->cmbqslotpr, Qt::LeftButton);
                settle();
            } else {
                for (const Grid g : used) {
                    GridView* view = bringUp(g).grid;
                    view->setCurrentIndex(view->rowModel()->index(
                        static_cast<int>(gridColumn(view, "ccall").indexOf("F5AA")), 0));
                    settle();
                }
            }
            expectRoute(used, c.last);
        }
    }
}

// A cell editor open in one grid keeps what the operator types there while another grid stores
// the same QSO (a command's stores of every grid, the log grid's first); what he typed is
// committed after that store, and is stored.
TEST_F(StationLogGridEditTest, AnOpenCellEditorKeepsWhatIsTypedThroughAnotherGridsStore) {
    exec(kLog, "DELETE FROM TBLLOG1");
    exec(kLog,
         "INSERT INTO TBLLOG1 (ccall, bband, ddate, ttime) VALUES "
         "('DL1ABC', '14', '01.06.02', '12:34'), ('F5AA', '7', '01.06.02', '12:40')");
    bringUp(Grid::Log);
    GridView* bureau = bringUp(Grid::Bureau).grid;
    dialogs.clear();
    correct(Grid::Log, "DL1ABC", "QSLVIA", "EA5AA", false);
    bringUp(Grid::Bureau);
    typeIntoCell(bureau, static_cast<int>(gridColumn(bureau, "ccall").indexOf("DL1ABC")), "qslvia",
                 "ea5");
    ASSERT_TRUE(bureau->isEditing());
    ASSERT_TRUE(
        forms.qsoWrites().aboutToWrite({QDir(dir()).filePath(kLog)}, dialogs, bureau->window()));
    ASSERT_TRUE(bureau->isEditing());

    typeFocused("bb");
    auto* editor = qobject_cast<QLineEdit*>(focused());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "EA5BB");
    press(Qt::Key_Return);
    press(Qt::Key_Down);
    EXPECT_EQ(column(kLog, "SELECT QSLVIA FROM TBLLOG1 WHERE ccall = 'DL1ABC'").join(u' '),
              "EA5BB");
    closeOpenForms();
    EXPECT_EQ(column(kLog, "SELECT QSLVIA FROM TBLLOG1 WHERE ccall = 'DL1ABC'").join(u' '),
              "EA5BB");
    for (const auto& m : dialogs.calls())
        ADD_FAILURE() << m.title.toStdString() << ": " << m.text.toStdString();
}

// A cell of the log's fields types as the entry box of that field, with the Russian layout on
// or off: the call, "QSL via" and op cells take the Latin letter of each key, as the call box;
// QTH and name are Cyrillic for a Russian station and Latin for any other, by the call the row
// shows as the editor opens, a correction of it not stored yet included. The blank's remarks
// keep what is typed.
TEST_F(StationLogGridEditTest, ACellTypesAsTheEntryBoxOfItsField) {
    enum class Where { Log, Bureau, Award, BureauBlank, AwardBlank, Application };
    enum class Box { None, Call, Route, Qth, Name };
    const struct {
        Where where;
        const char* column;
        int row;              // 0: DL1ABC, 1: UA3ABC; in a blank, its one row DL1ABC
        const char* newCall;  // the row's call corrected first (Enter, the row not left)
        QString keys;         // as X11 sends them
        QString stored;
        Box box;  // the entry box that gives the same for the same keys
    } cases[] = {
        {Where::Log, "ccall", 0, nullptr, "гф3чня", "UA3XYZ", Box::Call},
        {Where::Log, "QSLVIA", 0, nullptr, "уф5чч", "EA5XX", Box::Route},
        {Where::Log, "PRF", 0, nullptr, "фис", "ABC", Box::None},
        {Where::Log, "QTH", 0, nullptr, "рфьигкп", "HAMBURG", Box::Qth},
        {Where::Log, "NNAME", 0, nullptr, "рфты", "HANS", Box::Name},
        {Where::Log, "NNAME", 1, nullptr, "bdfy", "ИВАН", Box::Name},
        {Where::Log, "QTH", 1, nullptr, "москва", "МОСКВА", Box::Qth},
        {Where::Log, "NNAME", 0, "ua3xyz", "bdfy", "ИВАН", Box::None},
        {Where::Log, "NNAME", 1, "dl2xyz", "рфты", "HANS", Box::None},
        {Where::Bureau, "ccall", 0, nullptr, "гф3чня", "UA3XYZ", Box::None},
        {Where::Bureau, "qslvia", 0, nullptr, "уф5чч", "EA5XX", Box::None},
        {Where::Bureau, "prf", 0, nullptr, "фис", "ABC", Box::None},
        {Where::Award, "ccall", 1, nullptr, "вд1фис", "DL1ABC", Box::None},
        {Where::Award, "QSLVIA", 1, nullptr, "уф5чч", "EA5XX", Box::None},
        {Where::Award, "QTH", 0, nullptr, "рфьигкп", "HAMBURG", Box::None},
        {Where::Award, "NNAME", 1, nullptr, "bdfy", "ИВАН", Box::None},
        {Where::BureauBlank, "ccall", 0, nullptr, "гф3чня", "UA3XYZ", Box::None},
        {Where::BureauBlank, "CONTR", 0, nullptr, "уф5чч", "уф5чч", Box::None},
        {Where::AwardBlank, "ccall", 0, nullptr, "гф3чня", "UA3XYZ", Box::None},
        {Where::Application, "ccall", 0, nullptr, "гф3чня", "UA3XYZ", Box::None},
    };
    exec(kPrefixes, "DELETE FROM tbldxcc");
    exec(kPrefixes,
         "INSERT INTO tbldxcc (prf, strana, PREF) VALUES ('DL', 'GERMANY', 'DL'), "
         "('UA', 'RUSSIAN', 'UA')");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.row) + " " +
                     c.keys.toStdString());
        fillLog();
        exec(kLog, "DELETE FROM tbllogTEMP");
        exec(kLog,
             "INSERT INTO tbllogTEMP (ccall, bband, ddate) VALUES ('DL1ABC', '14', '01.02.03')");
        const bool blank = c.where == Where::BureauBlank || c.where == Where::AwardBlank ||
                           c.where == Where::Application;
        const QString call = blank || c.row == 0 ? "DL1ABC" : "UA3ABC";

        if (c.box != Box::None) {
            const EntryControls& entry = open()->entry();
            type(entry.txtcall, call);
            QLineEdit* box = c.box == Box::Call    ? entry.txtcall
                             : c.box == Box::Route ? entry.txtqslvia
                             : c.box == Box::Qth   ? entry.txtqth
                                                   : entry.txtname;
            box->clear();
            box->setFocus();
            typeAsX11(c.keys);
            EXPECT_EQ(box->text(), c.stored) << "the entry box";
            closeOpenForms();
        }

        GridView* grid = nullptr;
        switch (c.where) {
            case Where::Log:
            case Where::Bureau:
            case Where::Award:
                grid = bringUp(c.where == Where::Log      ? Grid::Log
                               : c.where == Where::Bureau ? Grid::Bureau
                                                          : Grid::Award)
                           .grid;
                break;
            case Where::BureauBlank:
                grid = showActive<QSLburo>()->DBGrid2;
                break;
            case Where::AwardBlank:
                grid = showActive<frmDIPLOM>()->DBGrid2;
                break;
            case Where::Application:
                grid = showActive<frmdipin>()->DBGrid1;
                break;
        }
        const auto row = static_cast<int>(gridColumn(grid, "ccall").indexOf(call));
        ASSERT_GE(row, 0);
        dialogs.clear();
        if (c.newCall) {
            typeIntoCell(grid, row, "ccall", c.newCall);
            press(Qt::Key_Return);
        }
        typeIntoCell(grid, row, c.column, {});
        typeAsX11(c.keys);
        press(Qt::Key_Return);
        press(row == 0 ? Qt::Key_Down : Qt::Key_Up);
        const QString table = blank ? "tbllogTEMP" : "TBLLOG1";
        EXPECT_EQ(column(kLog,
                         QStringLiteral("SELECT %1 FROM %2 ORDER BY id LIMIT 1 OFFSET ?")
                             .arg(c.column, table),
                         {blank ? 0 : c.row})
                      .join(u' '),
                  c.stored);
        for (const auto& m : dialogs.calls())
            ADD_FAILURE() << m.title.toStdString() << ": " << m.text.toStdString();
        closeOpenForms();
    }
}

// A correction held in another grid that cannot be stored (another program changed its QSO)
// is the operator's question before a grid stores, as it is before a command. Yes stores the
// grid's correction; No keeps it in the grid, and the next store takes it: nothing is lost.
TEST_F(StationLogGridEditTest, AHeldCorrectionThatCannotBeStoredIsAskedAboutFirst) {
    for (const Dialogs::Answer answer : {Dialogs::Answer::Yes, Dialogs::Answer::No}) {
        SCOPED_TRACE(answer == Dialogs::Answer::Yes ? "yes" : "no");
        exec(kLog, "DELETE FROM TBLLOG1");
        exec(kLog,
             "INSERT INTO TBLLOG1 (ccall, bband, ddate, ttime) VALUES "
             "('DL1ABC', '14', '01.06.02', '12:34'), ('F5AA', '7', '01.06.02', '12:40')");
        correct(Grid::Log, "F5AA", "QTH", "PARIS", false);
        execElsewhere(kLog, "UPDATE TBLLOG1 SET NNAME = 'JEAN' WHERE ccall = 'F5AA'");
        dialogs.clear();
        dialogs.answerNext(answer);
        correct(Grid::Bureau, "DL1ABC", "qslvia", "EA5XX", true);
        expectEditsQuestion(PendingEdits::Then::Move,
                            "QSO F5AA 7 01.06.02 12:40: запись изменена или удалена после того, "
                            "как была показана. Исправление не сохранено.");
        const bool yes = answer == Dialogs::Answer::Yes;
        EXPECT_EQ(column(kLog, "SELECT QSLVIA FROM TBLLOG1 WHERE ccall = 'DL1ABC'"),
                  QStringList{yes ? "EA5XX" : ""});
        EXPECT_EQ(forms.find<QSLburo>()->DBGrid1->rowModel()->hasPendingEdits(), !yes);
        dialogs.clear();
        closeOpenForms();
        EXPECT_EQ(column(kLog,
                         "SELECT ccall || '|' || QTH || '|' || QSLVIA || '|' || NNAME FROM TBLLOG1 "
                         "ORDER BY id"),
                  (QStringList{"DL1ABC||EA5XX|", "F5AA|||JEAN"}));
        EXPECT_TRUE(dialogs.calls().empty());
    }
}

// Enter in a cell, then a click into another box of the window: the correction the grid shows
// is in the file at once, as the operator takes it to be.
TEST_F(StationLogGridEditTest, ACorrectionIsStoredWhenTheOperatorClicksIntoAnotherBox) {
    struct Case {
        const char* name;
        Grid grid;
        const char* column;
    };
    const Case cases[] = {
        {"log grid", Grid::Log, "QTH"},
        {"bureau's grid", Grid::Bureau, "qslvia"},
        {"award window's grid", Grid::Award, "QSLVIA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(kLog, "DELETE FROM TBLLOG1");
        exec(kLog, QStringLiteral("INSERT INTO TBLLOG1 (%1) VALUES %2").arg(kColumns, kDl1abc));
        dialogs.clear();
        const Place place = bringUp(c.grid);
        typeIntoCell(place.grid, 0, c.column, "EA5XX");
        press(Qt::Key_Return);
        QTest::mouseClick(place.box, Qt::LeftButton);
        settle();
        EXPECT_NE(focused(), place.grid);
        EXPECT_EQ(column(kLog, QStringLiteral("SELECT %1 FROM TBLLOG1").arg(c.column)),
                  QStringList{"EA5XX"});
        EXPECT_FALSE(place.grid->rowModel()->hasPendingEdits());
        EXPECT_TRUE(dialogs.calls().empty());
        closeOpenForms();
    }
}

// Keys typed into a cell of the log grid are the cell's: Enter, with Enter storing, commits the
// correction and stores no QSO of the entry line; F4 stores the correction and the entry line's
// QSO, which changes the rows of the day the grid shows. No question, no message.
TEST_F(StationLogGridEditTest, EnterInACellKeepsTheCorrectionAndStoresNoQso) {
    struct Case {
        const char* name;
        bool enterStores;
        Qt::Key key;
        QStringList stored;  // ccall|QTH
        const char* callLeft;
    };
    const Case cases[] = {
        {"Enter, Enter storing", true, Qt::Key_Return, {"DL1ABC|PSKOV", "UA3ABC|"}, "UA1ABC"},
        {"F4, F4 storing", false, Qt::Key_F4, {"DL1ABC|PSKOV", "UA3ABC|", "UA1ABC|"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillLog();
        dialogs.clear();
        frmlog* w = open();
        w->cmbadd_Click();  // nothing to store: the grid shows the QSOs of the date box's day
        ASSERT_EQ(gridColumn(w->DBGrid2, "ccall"), (QStringList{"DL1ABC", "UA3ABC"}));
        if (c.enterStores)
            w->mnuwwod_Click();
        w->entry().txtcall->setText("UA1ABC");
        typeIntoCell(w->DBGrid2, 0, "QTH", "pskov");
        ASSERT_TRUE(w->DBGrid2->isEditing());
        press(c.key);
        w->DBGrid2->setFocus();
        w->DBGrid2->setCurrentIndex(w->DBGrid2->model()->index(1, 0));
        settle();
        EXPECT_EQ(column(kLog, "SELECT ccall || '|' || QTH FROM TBLLOG1 ORDER BY id"), c.stored);
        EXPECT_EQ(w->entry().txtcall->text(), c.callLeft);
        EXPECT_FALSE(w->DBGrid2->rowModel()->hasPendingEdits());
        EXPECT_TRUE(dialogs.calls().empty());
        closeOpenForms();
    }
}

// A grid scrolled far into a log longer than its first read keeps the QSO the operator is on,
// and its scrolling, when a write of the program makes it read its rows again: QSOs rewritten
// in place, a QSO added before it, and a log that another program has written anew, so that the
// QSO's number names another QSO now.
TEST_F(StationLogGridEditTest, AGridReadAgainKeepsTheOperatorsPlace) {
    constexpr int kQsos = 3000;
    struct Case {
        const char* name;
        Grid grid;
        std::function<void()> meanwhile;  // by another program, before the command
        std::function<void()> command;
    };
    const auto marks = [this] {
        QSLburo* bureau = showActive<QSLburo>();
        QTest::mouseClick(bureau->cmbqslotpr, Qt::LeftButton);
    };
    const Case cases[] = {
        {"log grid, the bureau's marks", Grid::Log, [] {}, marks},
        {"bureau's grid, a QSO added before the one shown", Grid::Bureau, [] {},
         [this] {
             QSLburo* bureau = showActive<QSLburo>();
             type(bureau->txtcall1[0], "A1AA");
             QTest::mouseClick(bureau->cmbadd, Qt::LeftButton);
         }},
        {"log grid, the log written anew elsewhere, then the bureau's marks", Grid::Log,
         [this] {
             execElsewhere(kLog, "DELETE FROM TBLLOG1");
             execElsewhere(kLog,
                           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < ?) INSERT INTO TBLLOG1 (ccall, bband, ddate, ttime) "
                           "SELECT 'K' || i, '14', '01.06.02', '12:00' FROM n",
                           {kQsos});
         },
         marks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillLongLog(kQsos);
        exec(kLog, "DELETE FROM tbllogTEMP");
        exec(kLog, "INSERT INTO tbllogTEMP (ccall, bband, ddate) VALUES ('K5', '14', '01.06.02')");
        GridView* grid = bringUp(c.grid).grid;
        // Down to the last QSO, fetching as the grid does while it scrolls.
        const QStringList calls = gridColumn(grid, "ccall");
        ASSERT_EQ(calls.size(), kQsos);
        const int last = kQsos - 1;
        grid->setCurrentIndex(grid->model()->index(last, 0));
        grid->scrollTo(grid->currentIndex());
        QApplication::processEvents();
        const int scrolled = grid->verticalScrollBar()->value();
        ASSERT_GT(scrolled, 0);
        c.meanwhile();
        c.command();
        settle();
        QApplication::processEvents();
        EXPECT_EQ(grid->rowModel()->value(grid->currentIndex().row(), "ccall"), calls.at(last));
        EXPECT_EQ(grid->verticalScrollBar()->value(), scrolled);
        closeOpenForms();
    }
}

// The log grid at the end of a long log, read again after the bureau's marks, shows the
// progress of the read while it runs (here at once, as for a read of more than a second) and
// still keeps the QSO the operator is on and the scrolling.
TEST_F(StationLogGridEditTest, ALongReadAgainShowsItsProgressAndKeepsThePlace) {
    constexpr int kQsos = 3000;
    fillLongLog(kQsos);
    exec(kLog, "DELETE FROM tbllogTEMP");
    exec(kLog, "INSERT INTO tbllogTEMP (ccall, bband, ddate) VALUES ('K5', '14', '01.06.02')");
    GridView* grid = bringUp(Grid::Log).grid;
    ASSERT_EQ(gridColumn(grid, "ccall").size(), kQsos);
    grid->setCurrentIndex(grid->model()->index(kQsos - 1, 0));
    grid->scrollTo(grid->currentIndex());
    QApplication::processEvents();
    const int scrolled = grid->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);

    const ProgressShownAtOnce atOnce;
    const ShownProgressDialogs progress;
    QTest::mouseClick(showActive<QSLburo>()->cmbqslotpr, Qt::LeftButton);
    settle();
    QApplication::processEvents();
    EXPECT_EQ(progress.shown().join(u'\n'),
              grid->window()->windowTitle() + QStringLiteral(": Чтение записей..."));
    EXPECT_FALSE(progressDialogVisible());
    EXPECT_EQ(column(kLog, "SELECT QSLO FROM TBLLOG1 WHERE ccall = 'K5'"), QStringList{"02.03"});
    EXPECT_EQ(grid->rowModel()->value(4, "QSLO"), "02.03");
    EXPECT_EQ(grid->rowModel()->value(grid->currentIndex().row(), "ccall"),
              QStringLiteral("K%1").arg(kQsos));
    EXPECT_EQ(grid->verticalScrollBar()->value(), scrolled);
}

// A correction made on a QSO that another program deleted, or whose number it handed to another
// QSO by writing the log anew, reaches no QSO: the message names the QSO corrected, nothing is
// written, and the grid shows the log as it is now.
TEST_F(StationLogGridEditTest, CorrectionOfAQsoDeletedOrRenumberedMeanwhileIsRefused) {
    struct Case {
        const char* meanwhile;
        QStringList writes;  // by another program, after the cell was typed
        QStringList log;
    };
    const Case cases[] = {
        {"deleted", {"DELETE FROM TBLLOG1 WHERE ccall = 'DL1ABC'"}, {"UA3ABC||RUSSIAN|"}},
        {"renumbered",
         {"DELETE FROM TBLLOG1",
          QStringLiteral("INSERT INTO TBLLOG1 (%1) VALUES %2, %3").arg(kColumns, kUa3abc, kDl1abc)},
         {"UA3ABC||RUSSIAN|", "DL1ABC|HAMBURG|WRONG|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        fillLog();
        frmlog* w = open();
        typeIntoCell(w->DBGrid2, 0, "QTH", "berlin");
        press(Qt::Key_Return);
        for (const QString& write : c.writes)
            exec(kLog, write);
        dialogs.clear();

        w->DBGrid2->setCurrentIndex(w->DBGrid2->model()->index(1, 0));
        settle();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].title, "Ошибка !!!");
        EXPECT_EQ(dialogs.messages()[0].text,
                  "QSO DL1ABC 14 01.02.03 12:00: запись изменена или удалена после того, как "
                  "была показана. Исправление не сохранено.");
        EXPECT_EQ(logRows(), c.log);
        QStringList calls;
        for (const QString& row : c.log)
            calls << row.section('|', 0, 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return gridColumn(w->DBGrid2, "ccall") == calls; }));
        EXPECT_FALSE(w->gridModel()->hasPendingEdits());
        closeNow(w);
        EXPECT_FALSE(forms.find<frmlog>());
        EXPECT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(logRows(), c.log);
    }
}

// The window's own commands that rewrite QSOs of the log store the correction still in the grid
// before they run, so that it is not refused as made on a QSO they changed.
TEST_F(StationLogGridEditTest, CommandsThatRewriteQsosStoreTheGridCorrectionFirst) {
    const QString other = otherLogWithACard();
    struct Case {
        const char* command;
        std::function<void(frmlog*)> run;
        QStringList log;
    };
    const Case cases[] = {
        {"revision",
         [this](frmlog* w) {
             dialogs.answerNext(Dialogs::Answer::Yes);
             w->mnurewiz_Click();
         },
         {"DL1ABC|BERLIN|GERMANY|", "UA3ABC||RUSSIAN|"}},
        {"merge into the log",
         [&](frmlog*) {
             Fdob* merge = mergeFrom(other);
             EXPECT_EQ(merge->Text3->text(), "0");
             closeNow(merge);
         },
         {"DL1ABC|BERLIN|WRONG|05.03", "UA3ABC||RUSSIAN|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        fillLog();
        frmlog* w = open();
        typeIntoCell(w->DBGrid2, 0, "QTH", "berlin");
        dialogs.clear();
        c.run(w);
        EXPECT_EQ(logRows(), c.log);
        closeNow(w);
        EXPECT_FALSE(forms.find<frmlog>());
        EXPECT_EQ(logRows(), c.log);
        for (const auto& m : dialogs.messages())
            EXPECT_NE(m.title, "Ошибка !!!") << m.text.toStdString();
    }
}

// After each command of the program that writes QSOs of the log, the log grid shows what the
// command wrote, and the operator's next correction of such a QSO is stored without a word:
// commands that rewrite shown QSOs, and those that add QSOs the grid then shows.
TEST_F(StationLogGridEditTest, CorrectionAfterTheProgramsOwnCommandIsStored) {
    const QString other = otherLogWithACard();
    const QString adif = QDir(dir()).filePath("g3ccc.adi");
    {
        QFile f(adif);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "ADIF\r\n<call:5>G3CCC <qso_date:8:d>20030201 <time_on:4>1210 <band:3>20M "
            "<eor>\r\n");
    }
    const QString g3ccc =
        "INSERT INTO TBLLOG1 (ccall, bband, ddate, ttime) VALUES ('G3CCC', '14', '01.02.03', "
        "'12:10')";
    struct Case {
        const char* command;
        QString before;  // the log before the windows open
        std::function<void(frmlog*)> run;
        QString call;  // the QSO the command wrote, then corrected
        QStringList qsos;
        // Typed into its QTH: a Russian station's is typed in the Russian layout.
        QString qth = QStringLiteral("tula");
    };
    const Case cases[] = {
        {"revision",
         "UPDATE TBLLOG1 SET CONTR = 'WRONG'",
         [this](frmlog* w) {
             dialogs.answerNext(Dialogs::Answer::Yes);
             w->mnurewiz_Click();
         },
         "UA3ABC",
         {"UA3ABC|12:05|ТУЛА|RUSSIAN|||"},
         "тула"},
        {"merge into the log",
         {},
         [&](frmlog*) { closeNow(mergeFrom(other)); },
         "DL1ABC",
         {"DL1ABC|12:00|TULA|WRONG|05.03||"}},
        {"date and time repair",
         "UPDATE TBLLOG1 SET ttime = '1200' WHERE ccall = 'DL1ABC'",
         [this](frmlog*) {
             Fdob* merge = showActive<Fdob>();
             merge->Command5->click();
             closeNow(merge);
         },
         "DL1ABC",
         {"DL1ABC|12:00|TULA|WRONG|||"}},
        {"QSL marks of the bureau",
         "INSERT INTO tbllogTEMP (ccall, bband, ddate) VALUES ('DL1ABC', '14', '01.02.03')",
         [this](frmlog*) {
             QSLburo* bureau = showActive<QSLburo>();
             QTest::mouseClick(bureau->cmbqslotpr, Qt::LeftButton);
             closeNow(bureau);
         },
         "DL1ABC",
         {"DL1ABC|12:00|TULA|WRONG||02.03|"}},
        {"correction in the bureau's grid",
         {},
         [this](frmlog*) {
             QSLburo* bureau = showActive<QSLburo>();
             typeIntoCell(bureau->DBGrid1, 0, "qslvia", "EA5XX");
             press(Qt::Key_Return);
             bureau->DBGrid1->setCurrentIndex(bureau->DBGrid1->model()->index(1, 0));
             settle();
             closeNow(bureau);
             settle();
         },
         "DL1ABC",
         {"DL1ABC|12:00|TULA|WRONG|||EA5XX"}},
        {"QSO added in the bureau",
         {},
         [this](frmlog*) {
             QSLburo* bureau = showActive<QSLburo>();
             type(bureau->txtcall1[0], "g3ccc");
             type(bureau->txtcall1[2], "12:10");
             QTest::mouseClick(bureau->cmbadd, Qt::LeftButton);
             closeNow(bureau);
         },
         "G3CCC",
         {"G3CCC|12:10|TULA||||"}},
        {"ADIF import",
         {},
         [&](frmlog* w) {
             w->menus().mnuadex->trigger();
             frmExpo* import = forms.find<frmExpo>();
             ASSERT_NE(import, nullptr);
             dialogs.textNext(adif);
             QTest::mouseClick(import->cmbExpo, Qt::LeftButton);
             closeNow(import);
         },
         "G3CCC",
         {"G3CCC|12:10|TULA||||"}},
        {"load of the parallel log",
         {},
         [&](frmlog* w) {
             exec("dblog.mdb", "DELETE FROM TBLLOG1");
             exec("dblog.mdb", g3ccc);
             dialogs.answerNext(Dialogs::Answer::Yes);
             dialogs.answerNext(Dialogs::Answer::No);
             w->menus().mnuzaglog->trigger();
         },
         "G3CCC",
         {"G3CCC|12:10|TULA||||"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        fillLog();
        exec(kLog, "DELETE FROM tbllogTEMP");
        if (!c.before.isEmpty())
            exec(kLog, c.before);
        frmlog* w = open();
        c.run(w);
        dialogs.clear();

        correctQth(c.call, c.qth);
        EXPECT_EQ(qsosOf(c.call), c.qsos);
        EXPECT_TRUE(dialogs.calls().empty());
        for (const auto& m : dialogs.calls())
            ADD_FAILURE() << m.text.toStdString();
    }
}

// What another program writes into a QSO shown in the grid is known to no command of this one:
// also right after the program's own command has made the grid read its rows again, a
// correction of that QSO is refused and the other program's change stays.
TEST_F(StationLogGridEditTest, CorrectionAfterAnotherProgramsChangeIsStillRefused) {
    fillLog();
    exec(kLog, "INSERT INTO tbllogTEMP (ccall, bband, ddate) VALUES ('DL1ABC', '14', '01.02.03')");
    open();
    QSLburo* bureau = showActive<QSLburo>();
    QTest::mouseClick(bureau->cmbqslotpr, Qt::LeftButton);
    closeNow(bureau);
    {
        QString error;
        QSqlDatabase another = db::open(dir(), kLog, &error, QStringLiteral("another program"));
        ASSERT_TRUE(another.isOpen()) << error.toStdString();
        QSqlQuery q(another);
        ASSERT_TRUE(q.exec("UPDATE TBLLOG1 SET QSLP = '05.03' WHERE ccall = 'DL1ABC'"));
    }
    dialogs.clear();

    frmlog* w = backToLog();
    typeIntoCell(w->DBGrid2, 0, "QTH", "tula");
    press(Qt::Key_Return);
    w->DBGrid2->setCurrentIndex(w->DBGrid2->model()->index(1, 0));
    settle();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              "QSO DL1ABC 14 01.02.03 12:00: запись изменена или удалена после того, как "
              "была показана. Исправление не сохранено.");
    EXPECT_EQ(qsosOf("DL1ABC"), QStringList{"DL1ABC|12:00|HAMBURG|WRONG|05.03|02.03|"});
}

// No cell of the program's grids of the log is emptied silently. A paste that the cell's rule
// reduces to nothing, or to blanks, is refused whole with a message, in every cell. The band,
// the mode and the call, which the entry line always stores, are not emptied by keys either;
// the date keeps its form. What the entry line may store empty (QTH, QSL via) is emptied with
// keys, as the operator asks.
TEST_F(StationLogGridEditTest, NoCellIsEmptiedSilently) {
    struct Case {
        Emptying by;
        const char* column;
        const char* pasted;
        const char* refusal;  // the message's end; none: the cell is emptied
    };
    const char* const kEmpty = " не может быть пустым";
    const char* const kCallCharacters = " принимает не более 14 знаков: 0-9 A-Z /";
    const char* const kBlanks = " не принимает вставку из одних пробелов";
    const char* const kNoDate = " принимает только дату вида дд.мм.гг";
    std::vector<Case> shared = {
        {Emptying::Paste, "bband", "'", kEmpty},
        {Emptying::Paste, "bband", "   ", kEmpty},
        {Emptying::Backspace, "bband", nullptr, kEmpty},
        {Emptying::Delete, "bband", nullptr, kEmpty},
        {Emptying::Paste, "ps1", "'", kEmpty},
        {Emptying::Paste, "ps1", "   ", kEmpty},
        {Emptying::Backspace, "ps1", nullptr, kEmpty},
        {Emptying::Paste, "ccall", "   ", kEmpty},
        {Emptying::Delete, "ccall", nullptr, kEmpty},
        {Emptying::Paste, "ddate", "'", kNoDate},
        {Emptying::Backspace, "ddate", nullptr, kNoDate},
        {Emptying::Paste, "qslvia", "'", kCallCharacters},
        {Emptying::Paste, "qslvia", "   ", kCallCharacters},
        {Emptying::Backspace, "qslvia", nullptr, nullptr},
    };
    const std::vector<Case> withQth = {
        {Emptying::Paste, "QTH", "   ", kBlanks},
        {Emptying::Backspace, "QTH", nullptr, nullptr},
        {Emptying::Delete, "QTH", nullptr, nullptr},
    };
    for (const Grid where : {Grid::Log, Grid::Bureau, Grid::Award}) {
        std::vector<Case> cases = shared;
        // The bureau's grid shows no QTH.
        if (where != Grid::Bureau)
            cases.insert(cases.end(), withQth.begin(), withQth.end());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(where == Grid::Log      ? "log grid "
                                     : where == Grid::Bureau ? "bureau's grid "
                                                             : "award window's grid ") +
                         c.column + " " + describe(c.by) + " " + (c.pasted ? c.pasted : ""));
            exec(kLog, "DELETE FROM TBLLOG1");
            exec(kLog,
                 "INSERT INTO TBLLOG1 (ccall, bband, ddate, ttime, ps1, QTH, QSLVIA) VALUES "
                 "('DL1ABC', '14', '01.06.02', '12:34', 'SSB', 'HAMBURG', 'EA5XX'), "
                 "('F5AA', '7', '01.06.02', '12:40', 'CW', '', '')");
            const QString stored = QStringLiteral("SELECT hex(%1) FROM TBLLOG1 WHERE id = 1");
            const QStringList before = column(kLog, stored.arg(c.column));
            dialogs.clear();
            GridView* grid = bringUp(where).grid;
            const auto row = static_cast<int>(gridColumn(grid, "ccall").indexOf("DL1ABC"));
            ASSERT_GE(row, 0);
            // The grids spell the field names their own way.
            QString field;
            for (const QString& f : grid->rowModel()->columns())
                if (f.compare(QLatin1String(c.column), Qt::CaseInsensitive) == 0)
                    field = f;
            ASSERT_FALSE(field.isEmpty()) << c.column;
            emptyCell(grid, row, field, c.by, QString::fromLatin1(c.pasted));
            press(Qt::Key_Return);
            grid->setCurrentIndex(grid->model()->index(row == 0 ? 1 : 0, 0));
            settle();
            closeOpenForms();
            QStringList told;
            for (const auto& m : dialogs.messages())
                told << m.text;
            if (c.refusal) {
                EXPECT_EQ(told.size(), 1);
                EXPECT_TRUE(told.value(0).endsWith(QString::fromUtf8(c.refusal)))
                    << told.join(u'\n').toStdString();
                EXPECT_EQ(column(kLog, stored.arg(c.column)), before);
            } else {
                EXPECT_EQ(told, QStringList());
                EXPECT_EQ(column(kLog, stored.arg(c.column)), QStringList{""});
            }
        }
    }
}

}  // namespace

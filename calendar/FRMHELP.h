#pragma once

#include <QSqlDatabase>
#include <QString>
#include <memory>

#include "ui/Form.h"

class QAction;
class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace reports {
class BoundRow;
}  // namespace reports

namespace calendar {
class RulesLibrary;
}  // namespace calendar

// Quenta's rules and results library with its contest calendar: the rules text of a contest key
// and the results stored for it per year and mode. The key comes from the Tag of the main window
// `CONTEST` on each activation, or from an entry of the calendar.
class FRMHELP : public Form {
    Q_OBJECT
public:
    explicit FRMHELP(AppContext& ctx, QWidget* parent = nullptr);
    ~FRMHELP() override;

    void Form_Activate() override;
    // Rules and year list of the current key and mode, then `WWOD`.
    void wwod1();
    // The result of the current key, the year in the year box and the current mode.
    void WWOD();
    void Option1_Click();
    void Option2_Click();
    void DBCombo1_Click();
    void mnukalendar_Click();
    void mnunew_Click();
    void mnusave_Click();
    void mnuexit_Click();
    // A node of the calendar by its index (1 to 77).
    void tvwDb_NodeClick(int index);

    QString currentKey() const { return m_key; }
    QString currentMode() const { return m_mode; }

    QPlainTextEdit* Text1 = nullptr;  // rules, bound
    QPlainTextEdit* txtrez = nullptr;
    QRadioButton* Option1 = nullptr;  // "CW"
    QRadioButton* Option2 = nullptr;  // "SSB"
    QComboBox* DBCombo1 = nullptr;    // year
    QGroupBox* kalendar = nullptr;
    QTreeWidget* tvwDb = nullptr;
    QAction* mnukalendar = nullptr;
    QAction* mnunew = nullptr;
    QAction* mnusave = nullptr;
    QAction* mnuexit = nullptr;

    // The kind name under which `CONTEST` keeps its Tag.
    static inline const QString kContestWindow = QStringLiteral("CONTEST");
    // The key while no contest is chosen there.
    static inline const QString kNoContest = QStringLiteral("hi hi");

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // The rules box.
    PendingEdits pendingEdits() override;

private:
    void buildWindow();
    void buildCalendar();
    // The years of the current key and mode into the year box, whose text stays.
    void loadYears();
    // The mode set by an option's click; false when the window keeps what it shows.
    bool chooseMode(const QString& mode);
    void Form_KeyUp(int keyCode);
    void showError(const QString& text);
    // Once the window manager has framed and placed the window: a frame that runs past the
    // screen is moved onto it.
    void keepOnScreen();

    QSqlDatabase m_db;  // dbhelp.mdb
    std::unique_ptr<calendar::RulesLibrary> m_library;
    reports::BoundRow* m_rules = nullptr;  // `Data1`
    QString m_key;
    QString m_mode = QStringLiteral("CW");
    bool m_escPressed = false;  // an Esc went down in this window and has not come up yet
    bool m_placed = false;      // its framed place has been checked
};

#pragma once

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "ReportLines.h"
#include "ReportWriters.h"
#include "ui/Form.h"

class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace reports {
class BoundRow;
}

// The report window "Результат" of both contest loggers: at every activation it scores the
// contest log per band by the report kind in its Tag, shows and stores the score table, and its
// buttons write the sponsor files into the chosen folder.
class otchet : public Form {
    Q_OBJECT
public:
    explicit otchet(AppContext& ctx, QWidget* parent = nullptr);

    void Form_Activate() override;
    void Dir1_MouseDown();
    void cmbreport_Click();
    void cmbtit_Click();
    void Ccabrila_Click();
    void cmbAdif_Click();
    void Command1_Click();

    // The folder the folder list shows.
    QString dirPath() const { return m_dirPath; }
    void setDirPath(const QString& path);
    QString reportKind() const { return m_kind; }

    static constexpr int kBandRows = 7;  // 1,8 ... 28 and "sat"

    // The score table.
    QLabel* ld = nullptr;
    QLabel* lz = nullptr;
    std::array<QLabel*, kBandRows> lblb{};
    std::array<QLineEdit*, kBandRows> tq{};
    std::array<QLineEdit*, kBandRows> tdx{};
    std::array<QLineEdit*, kBandRows> tz{};
    std::array<QLineEdit*, kBandRows> tp{};
    QLineEdit* tqtot = nullptr;
    QLineEdit* tdxtot = nullptr;
    QLineEdit* tztot = nullptr;
    QLineEdit* tptot = nullptr;
    QLineEdit* Text3 = nullptr;  // the result line: multiplier total,
    QLineEdit* Text2 = nullptr;  // zone total,
    QLineEdit* Text1 = nullptr;  // point total
    QLineEdit* trezult = nullptr;
    QLineEdit* Text4 = nullptr;  // date range

    // The report heading, the own-station row.
    QGroupBox* headingFrame = nullptr;
    QLineEdit* tcont = nullptr;
    QLineEdit* tcall = nullptr;
    QLineEdit* tpod = nullptr;
    QLineEdit* tname = nullptr;
    QLineEdit* tadres = nullptr;
    QLineEdit* tgor = nullptr;
    QLineEdit* tstr = nullptr;

    QGroupBox* folderFrame = nullptr;
    QTreeView* Dir1 = nullptr;
    QLineEdit* txtput = nullptr;

    QGroupBox* filesFrame = nullptr;
    QPushButton* cmbreport = nullptr;
    QPushButton* cmbtit = nullptr;
    QPushButton* Ccabrila = nullptr;
    QPushButton* cmbAdif = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    // The score sheet row and the report heading.
    PendingEdits pendingEdits() override;

private:
    void buildWindow();
    void revealCurrentFolder();
    void showScore(const QString& kind);
    // Stores the score table; the heading shows the row again with what other windows
    // stored, unless an edit of it cannot be stored and the operator keeps it.
    void storeRows();
    // Shared by the writers: the folder box ends in a separator (the box shows it).
    void completeFolderBox();
    QString reportPath(const QString& extension) const;
    // Writes the file named after the own callsign and `extension` through `write`, once the
    // program's registry of written reports lets it replace what lies there.
    void writeCallFile(
        const QString& command, const QString& extension, bool hasQsos,
        const std::function<std::optional<reports::WriteError>(const QString& path)>& write);
    reports::ReportHeading heading() const;
    reports::SummaryValues summaryValues() const;
    void showError(const QString& text);

    QSqlDatabase m_db;                       // dbcontest.mdb
    reports::BoundRow* m_sheet = nullptr;    // `rezult`, the score sheet row
    reports::BoundRow* m_heading = nullptr;  // `tbltit`, the own-station row
    QFileSystemModel* m_folders = nullptr;
    QString m_dirPath;
    QString m_kind;
};

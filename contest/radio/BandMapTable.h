#pragma once

#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

// The band map `tbldx` of dbrezultat.mdb: spotted calls with the frequency read from the radio
// (`mesto`, decimal digits in 10 Hz, or empty) and the mode caption at the moment of spotting
// (`bband`, "CW" or "SSB": the field holds the mode, never a band). One row per call and
// frequency text. Failures come back as the database's text for the window to show.
class BandMapTable {
public:
    struct Spot {
        qint64 id = 0;
        QString ccall;
        QString mesto;
        QString bband;
    };

    explicit BandMapTable(QSqlDatabase database) : m_db(std::move(database)) {}

    // Adds the spot unless the call already has a row at that frequency text; false with
    // `error` set when the table cannot be read or written.
    bool store(const QString& call, const QString& frequency, const QString& mode, QString* error);
    // The listed spots: every row but those whose call is a single double quote, by call.
    std::optional<std::vector<Spot>> listed(QString* error);
    // Deletes every row, the unlisted ones too.
    bool clear(QString* error);

private:
    QSqlDatabase m_db;
};

// The band map grid's rows: "Позывной" (`ccall`) and "Диапазон" (`mesto`).
class BandMapModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setSpots(std::vector<BandMapTable::Spot> spots);
    // The spot of a grid row, or nothing for a row that does not exist.
    std::optional<BandMapTable::Spot> spot(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<BandMapTable::Spot> m_spots;
};

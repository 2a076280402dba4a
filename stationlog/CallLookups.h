#pragma once

#include "LocatorFrame.h"
#include "LogCounts.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

class QueryListModel;
class QModelIndex;
class frmlog;

// What the log window looks up while a callsign is typed: the earlier QSOs and the partial-call
// list, the country by the longest prefix with the numbers of stations worked and confirmed
// there, the region and towns of a Russian station, the position for distance and bearing, and
// the callbook record. Every statement is prepared once and kept; each runs on an index.
class CallLookups : public QObject {
    Q_OBJECT
public:
    CallLookups(frmlog& window, LocatorFrame& locator);

    // District key of a Russian callsign: the call-area digit and the letter after it ("3A" for
    // UA3ABC and R3ABC), the second character alone when neither the second nor the third is a
    // digit, empty for calls of fewer than four characters.
    static QString districtKey(const QString& call);

    // Key release in the call box, after the window's own handling of the arrows.
    void keyUp(int KeyCode);

    void WWOD();
    void STRAN();
    void QSOQSL();
    void RUSS();
    void bukcal();
    void DBList1_Click(const QModelIndex& index);
    void cmbaddbuk_Click();

    QString typedCall() const { return m_typedCall; }
    QString currentDistrictKey() const { return m_districtKey; }

private:
    // Runs a kept statement with its one value; true when it found a row (then read and finish).
    bool run(QSqlQuery& query, const QString& value);
    void failed(const QSqlQuery& query);
    void failed(const QString& error);
    void showCallbookRecord(bool found);
    bool russian() const;

    frmlog& w;
    LocatorFrame& m_locator;

    QSqlDatabase m_log;
    QSqlQuery m_prefix;    // `Data3`
    QSqlQuery m_region;    // `Data9`
    QSqlQuery m_callbook;  // `Data12`
    LogCounts m_counts;    // `Data7`
    QueryListModel* m_calls = nullptr;  // `Data16`

    QString m_typedCall;
    QString m_districtKey;
    QString m_country;  // strana of the winning prefix row
    LocatorFrame::TablePosition m_found;  // position of the winning prefix row
    qint64 m_callbookId = 0;              // the callbook record shown, 0 when none
    bool m_regionLocated = false;         // the last region row had a position
    bool m_errorShown = false;
};

#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <optional>

class QListView;
class QStringListModel;

// The town list and the name list of the station log window over the dictionaries `tblgorod`
// and `tblNAME` of dbname.mdb: filtered by what is typed, grown by the operator's double
// clicks. The towns belong to a region: the region prefix of the last region lookup.
// After every refill the first entry of a list is its current one.
class NameTownLists : public QObject {
    Q_OBJECT
public:
    NameTownLists(QSqlDatabase database, QListView* towns, QListView* names,
                  QObject* parent = nullptr);

    QString regionPrefix() const { return m_region; }
    // `prefix` becomes the current region; the list stays as it is.
    void setRegionPrefix(const QString& prefix);

    // Every town once, alphabetically.
    void showAllTowns();
    // `prefix` becomes the current region; the list shows its towns alphabetically.
    void showRegionTowns(const QString& prefix);
    // The current region's towns that begin with `typed`, letter case aside.
    void filterTowns(const QString& typed);
    // Every name, alphabetically.
    void showAllNames();
    // The names that begin with `typed`, letter case aside.
    void filterNames(const QString& typed);

    // Adds a town under the current region unless the dictionary holds exactly this text for
    // any region; after adding, the list shows the region's towns in the table's order.
    // True when a row was added.
    bool addTown(const QString& town);
    // Adds a name unless the dictionary holds exactly this text; after adding, the list shows
    // every name. True when a row was added.
    bool addName(const QString& name);

    QString currentTown() const;
    QString currentName() const;

signals:
    void databaseError(const QString& text);

private:
    void fill(QListView* view, QStringListModel* model, const QString& sql,
              const QVariantList& values = {});
    bool insertUnlessHeld(const QString& sql, const QVariantList& values);

    QSqlDatabase m_db;
    QListView* m_townView;
    QListView* m_nameView;
    QStringListModel* m_towns;
    QStringListModel* m_names;
    QString m_region = QStringLiteral("");  // never null: it is stored with every town added
    std::optional<QString> m_shownRegion;   // the region whose towns the list shows whole
};

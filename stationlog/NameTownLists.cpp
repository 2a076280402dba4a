#include "NameTownLists.h"

#include <QListView>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringListModel>

#include "db/Database.h"

namespace {

bool surrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// The first character as the NOCASE index orders it: ASCII letters fold to lower case.
char32_t nocaseFold(char32_t c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// "begins with `typed`, letter case aside" for a column with a NOCASE index. LIKE folds only
// ASCII, so a Cyrillic prefix is compared under COLLATE ru (Russian order, case folded); to
// keep that off a scan of the whole table the index first narrows the rows to those whose
// first letter is the typed one in either case: one or two ranges that hold every match.
struct Prefix {
    QString sql;
    QVariantList values;
};

Prefix beginsWithAnyCase(const QString& column, const QString& typed) {
    const QList<uint> chars = typed.toUcs4();
    if (chars.isEmpty())
        return {QStringLiteral("1"), {}};
    const char32_t first = chars.first();
    QList<char32_t> starts{nocaseFold(QChar::toUpper(first))};
    const char32_t lower = nocaseFold(QChar::toLower(first));
    if (lower != starts.first())
        starts << lower;
    QStringList ranges;
    QVariantList values;
    for (const char32_t c : starts) {
        const char32_t next = c + 1;
        values << QString::fromUcs4(&c, 1);
        if (next > 0x10FFFF || surrogate(next)) {
            ranges << QStringLiteral("%1 >= ?").arg(column);
        } else {
            ranges << QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column);
            values << QString::fromUcs4(&next, 1);
        }
    }
    values << static_cast<int>(chars.size()) << typed;
    return {QStringLiteral("(%1) AND substr(%2, 1, ?) = ? COLLATE ru")
                .arg(ranges.join(QStringLiteral(" OR ")), column),
            values};
}

}  // namespace

NameTownLists::NameTownLists(QSqlDatabase database, QListView* towns, QListView* names,
                             QObject* parent)
    : QObject(parent),
      m_db(std::move(database)),
      m_townView(towns),
      m_nameView(names),
      m_towns(new QStringListModel(this)),
      m_names(new QStringListModel(this)) {
    // The lists only show the dictionaries; entries are chosen, never edited in place.
    for (QListView* view : {towns, names})
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    towns->setModel(m_towns);
    names->setModel(m_names);
}

void NameTownLists::fill(QListView* view, QStringListModel* model, const QString& sql,
                         const QVariantList& values) {
    if (model == m_towns)
        m_shownRegion.reset();
    QStringList entries;
    if (m_db.isOpen()) {  // a file that did not open was reported when the window opened
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        bool ok = q.prepare(sql);
        for (int i = 0; ok && i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        if (ok && q.exec()) {
            while (q.next())
                entries << q.value(0).toString();
        } else {
            emit databaseError(db::errorText(q));
        }
    }
    model->setStringList(entries);
    if (!entries.isEmpty())
        view->setCurrentIndex(model->index(0));
}

void NameTownLists::showAllTowns() {
    fill(m_townView, m_towns,
         QStringLiteral("SELECT DISTINCT gorod FROM tblgorod ORDER BY gorod COLLATE ru"));
}

void NameTownLists::setRegionPrefix(const QString& prefix) {
    m_region = prefix.isNull() ? QStringLiteral("") : prefix;
}

void NameTownLists::showRegionTowns(const QString& prefix) {
    setRegionPrefix(prefix);
    // Every key of a call of the region asks again; the list already holds its towns.
    if (m_shownRegion == m_region) {
        if (m_towns->rowCount() > 0)
            m_townView->setCurrentIndex(m_towns->index(0));
        return;
    }
    fill(m_townView, m_towns,
         QStringLiteral("SELECT gorod FROM tblgorod WHERE prf = ? ORDER BY gorod COLLATE ru"),
         {m_region});
    m_shownRegion = m_region;
}

void NameTownLists::filterTowns(const QString& typed) {
    const Prefix p = beginsWithAnyCase(QStringLiteral("gorod"), typed);
    fill(m_townView, m_towns,
         QStringLiteral("SELECT DISTINCT gorod FROM tblgorod WHERE prf = ? AND %1 "
                        "ORDER BY gorod COLLATE ru")
             .arg(p.sql),
         QVariantList{m_region} + p.values);
}

void NameTownLists::showAllNames() {
    fill(m_nameView, m_names,
         QStringLiteral("SELECT nname FROM tblNAME ORDER BY nname COLLATE ru"));
}

void NameTownLists::filterNames(const QString& typed) {
    const Prefix p = beginsWithAnyCase(QStringLiteral("nname"), typed);
    fill(m_nameView, m_names,
         QStringLiteral("SELECT nname FROM tblNAME WHERE %1 ORDER BY nname COLLATE ru").arg(p.sql),
         p.values);
}

bool NameTownLists::insertUnlessHeld(const QString& sql, const QVariantList& values) {
    if (!m_db.isOpen())
        return false;
    QSqlQuery q(m_db);
    bool ok = q.prepare(sql);
    for (int i = 0; ok && i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!ok || !q.exec()) {
        emit databaseError(db::errorText(q));
        return false;
    }
    return q.numRowsAffected() > 0;
}

// One statement checks and adds, so two programs adding the same entry at once add it once.
// The index finds the candidates (NOCASE); only the exact text counts as held.
bool NameTownLists::addTown(const QString& town) {
    const bool added = insertUnlessHeld(
        QStringLiteral("INSERT INTO tblgorod (gorod, prf) SELECT ?, ? WHERE NOT EXISTS "
                       "(SELECT 1 FROM tblgorod WHERE gorod = ? AND gorod = ? COLLATE BINARY)"),
        {town, m_region, town, town});
    if (added)
        fill(m_townView, m_towns,
             QStringLiteral("SELECT gorod FROM tblgorod WHERE prf = ? ORDER BY id"), {m_region});
    return added;
}

bool NameTownLists::addName(const QString& name) {
    const bool added = insertUnlessHeld(
        QStringLiteral("INSERT INTO tblNAME (nname) SELECT ? WHERE NOT EXISTS "
                       "(SELECT 1 FROM tblNAME WHERE nname = ? AND nname = ? COLLATE BINARY)"),
        {name, name, name});
    if (added)
        showAllNames();
    return added;
}

QString NameTownLists::currentTown() const {
    return m_townView->currentIndex().data().toString();
}

QString NameTownLists::currentName() const {
    return m_nameView->currentIndex().data().toString();
}

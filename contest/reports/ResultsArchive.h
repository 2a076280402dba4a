#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "BoundRow.h"

namespace reports {

// The results archive `tblRezus` and the contest catalogue `tblNazwanie` of dbrezultat.mdb, as
// the results window reads and adds to them. Codes and years are whole numbers; a text that is
// not made of digits alone never reaches a query and selects nothing.
class ResultsArchive {
public:
    explicit ResultsArchive(QSqlDatabase database) : m_db(std::move(database)) {}

    // The number a code or year text stands for, when it is digits alone.
    static std::optional<qint64> number(const QString& text);

    QStringList contestNames();
    // The code of the first catalogue row of that name.
    std::optional<QString> codeOfName(const QString& name);

    // Years and modes of a contest's results, leaving out rows whose result is a lone '"'.
    QStringList years(const QString& code);
    QStringList modes(const QString& code);
    // Years and modes of every stored row; `filled` leaves out empty ones.
    QStringList allYears();
    QStringList allModes(bool filledOnly);

    // The conditions rows of a contest, and the result rows of a contest, year and mode, for
    // a bound box. Text typed while no row is shown goes into a row of that contest, year and
    // mode; a code or year that is not a number selects nothing and takes no typed text.
    static BoundRow::Selection conditionsRows(const QString& code, const QString& year,
                                              const QString& mode);
    static BoundRow::Selection resultRows(const QString& code, const QString& year,
                                          const QString& mode);

    enum class Store { Stored, Missing, Duplicate, Failed };
    // Adds a result unless the result, mode or year is missing (or the year or code is not a
    // number), or the code, year and mode (compared without case) already hold a result.
    Store store(const QString& code, const QString& year, const QString& mode,
                const QString& conditions, const QString& result);

    QString lastError() const { return m_error; }

private:
    QStringList column(const QString& sql, const QVariantList& values = {});

    QSqlDatabase m_db;
    QString m_error;
};

}  // namespace reports

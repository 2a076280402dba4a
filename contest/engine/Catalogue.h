#pragma once

#include <QString>
#include <QStringList>
#include <span>

namespace korvan {

// The contest catalogue `tblNazwanie`: its first code, the code of a chosen name and the
// lists of names.
class Catalogue {
public:
    virtual ~Catalogue() = default;
    // The code of the catalogue's first row (table order) as text; empty for an empty catalogue
    // or one that cannot be read (see takeError()).
    virtual QString firstCode() = 0;
    // The code of the first row (table order) named exactly `name`, as text; empty when no row
    // has that name.
    virtual QString codeOfName(const QString& name) = 0;
    // The names of the rows whose code is one of `codes` (every row when `codes` is empty), in
    // name order; a row named twice in `codes` is listed once.
    virtual QStringList names(std::span<const int> codes = {}) = 0;
    // The first read failure since the last call; empty when there was none.
    virtual QString takeError() = 0;
};

}  // namespace korvan
